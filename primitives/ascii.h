// Character classes and case folding of the "C" locale, whatever locale the process has set.
// Bytes above 0x7F belong to no class and have no case.
#pragma once

#include <algorithm>
#include <string_view>

namespace ascii {

inline constexpr std::string_view kSpaces = " \t\n\v\f\r";

// The classes take a byte, signed or not, or a code point.
constexpr bool isDigit(int c) {
  return c >= '0' && c <= '9';
}
constexpr bool isLower(int c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool isUpper(int c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool isAlpha(int c) {
  return isLower(c) || isUpper(c);
}
constexpr bool isAlnum(int c) {
  return isAlpha(c) || isDigit(c);
}
constexpr bool isSpace(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of a hexadecimal digit, or -1.
constexpr int hexValue(int c) {
  if (isDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

template <class Char>
constexpr Char toLower(Char c) {
  return isUpper(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char>
constexpr Char toUpper(Char c) {
  return isLower(c) ? static_cast<Char>(c - 'a' + 'A') : c;
}

// Negative, zero or positive, as strcasecmp.
constexpr int compareIgnoreCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (const int difference = toLower<unsigned char>(a[i]) - toLower<unsigned char>(b[i]))
      return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

constexpr bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

constexpr bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

constexpr std::string_view trimLeft(std::string_view text, std::string_view set = kSpaces) {
  return text.substr(std::min(text.find_first_not_of(set), text.size()));
}

constexpr std::string_view trimRight(std::string_view text, std::string_view set = kSpaces) {
  return text.substr(0, text.find_last_not_of(set) + 1);
}

constexpr std::string_view trim(std::string_view text, std::string_view set = kSpaces) {
  return trimRight(trimLeft(text, set), set);
}

// Removes and returns what comes before the first `separator`, which goes too; all of a text
// without one.
constexpr std::string_view takeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

}  // namespace ascii
