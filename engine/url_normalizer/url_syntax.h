// What the steps of the normaliser share: character classes, escapes and numbers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "ascii.h"
#include "zirk_url.h"

namespace zirk {

// A byte is in at most one class. A set of classes is the sum of their bits.
enum CharClass : uint16_t {
  kNul = 1 << 0,
  kPercent = 1 << 1,
  kDot = 1 << 2,
  kSlash = 1 << 3,
  kColon = 1 << 4,
  kQuestionMark = 1 << 5,
  kAt = 1 << 6,
  kUserMark = 1 << 7,  // $ & + , ; =
  kWord = 1 << 8,      // Letters, digits, "-" and "_".
  kNonAscii = 1 << 9,
};

inline constexpr std::array<uint16_t, 256> kCharClasses = [] {
  std::array<uint16_t, 256> classes{};
  for (int c = 0; c < 256; ++c)
    classes[c] = c >= 0x80 ? kNonAscii : ascii::isAlnum(c) ? kWord : 0;
  for (const char c : std::string_view("$&+,;="))
    classes[c] = kUserMark;
  classes['-'] = classes['_'] = kWord;
  classes['\0'] = kNul;
  classes['%'] = kPercent;
  classes['.'] = kDot;
  classes['/'] = kSlash;
  classes[':'] = kColon;
  classes['?'] = kQuestionMark;
  classes['@'] = kAt;
  return classes;
}();

constexpr bool isIn(char c, uint32_t classes) {
  return (kCharClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

inline constexpr size_t kEscapeLength = 3;

// The byte that `text` begins with in the form "%hh", or -1.
constexpr int leadingEscape(std::string_view text) {
  if (text.size() < kEscapeLength || text[0] != '%')
    return -1;
  const int high = ascii::hexValue(text[1]);
  const int low = ascii::hexValue(text[2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

struct Number {
  uint32_t value = 0;  // UINT32_MAX when it overflows.
  size_t length = 0;   // 0 when the text does not begin with a digit.
};

constexpr Number leadingNumber(std::string_view text, int base) {
  Number number;
  for (; number.length < text.size(); ++number.length) {
    const int digit = ascii::hexValue(text[number.length]);
    if (digit < 0 || digit >= base)
      break;
    number.value = std::min<uint64_t>(uint64_t{number.value} * base + digit, UINT32_MAX);
  }
  return number;
}

// Hexadecimal after "0x", octal after "0", else decimal.
constexpr Number leadingNumberOfAnyBase(std::string_view text) {
  if (ascii::startsWithIgnoreCase(text, "0x")) {
    if (const Number hex = leadingNumber(text.substr(2), 16); hex.length != 0)
      return {hex.value, hex.length + 2};
  }
  return leadingNumber(text, text.starts_with('0') ? 8 : 10);
}

constexpr bool isPort(uint32_t value, uint32_t flags) {
  return value <= UINT16_MAX && (value != 0 || (flags & ZIRK_FLAG_ALLOW_PORT_ZERO));
}

// What a step did. The counts mean nothing unless `result` is ZIRK_OK.
struct StepOutcome {
  int result;
  size_t read = 0;
  size_t written = 0;
};

}  // namespace zirk
