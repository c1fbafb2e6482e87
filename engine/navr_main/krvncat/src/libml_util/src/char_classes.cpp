#include "char_classes.h"

#include <algorithm>
#include <cstring>

#include "ascii.h"

namespace {

using ml::ByteSet;

constexpr ByteSet kIpCharacters = ml::kDigits | ByteSet(".");
constexpr ByteSet kSpacesAndBrackets = ml::kSpaces | ByteSet("()[]");
constexpr ByteSet kSpacesAndHexDigits = ml::kSpaces | ml::kDigits | ByteSet("ABCDEFabcdef");
constexpr ByteSet kStandard = ml::kSpaces | ml::kPunctuation | ml::kDigits | ml::kLetters |
                              ByteSet("\x8A\x8C\x8E\x9A\x9C\x9E\x9F") | ByteSet::range(0xC0, 0xD5) |
                              ByteSet::range(0xD9, 0xF6);

enum Membership : bool { kOutside, kInside };

const char* next(const char* text, Membership wanted, const ByteSet& set) {
  for (; text && *text; ++text) {
    if (set.contains(*text) == wanted)
      return text;
  }
  return nullptr;
}

int count(const char* text, int length, const ByteSet& set) {
  if (!text || length <= 0)
    return 0;
  return std::count_if(text, text + strnlen(text, length), [&](char c) { return set.contains(c); });
}

bool isNumber(std::string_view text) {
  if (text.starts_with('-'))
    text.remove_prefix(1);
  const size_t digits = std::count_if(text.begin(), text.end(), ascii::isDigit);
  return digits > 0 && digits + (text.find('.') != std::string_view::npos) == text.size();
}

}  // namespace

const char* next_non_domain(const char* text) {
  return next(text, kOutside, ml::kDomainCharacters);
}

const char* next_non_IP(const char* text) {
  return next(text, kOutside, kIpCharacters);
}

const char* next_non_space(const char* text) {
  return next(text, kOutside, ml::kSpaces);
}

const char* next_space(const char* text) {
  return next(text, kInside, ml::kSpaces);
}

const char* next_space_bracket(const char* text) {
  return next(text, kInside, kSpacesAndBrackets);
}

int count_occur_space(const char* text, int length) {
  return count(text, length, ml::kSpaces);
}

int count_occur_standard(const char* text, int length) {
  return count(text, length, kStandard);
}

int count_occur_upper(const char* text, int length) {
  return count(text, length, ml::kUpperCase);
}

int count_occur_punct(const char* text, int length) {
  return count(text, length, ml::kPunctuation);
}

bool isUpper(const char* text) {
  return text && !next(text, kOutside, ml::kUpperCase);
}

bool isHexString(const char* text) {
  return text && !next(text, kOutside, kSpacesAndHexDigits);
}

bool is_number(const char* text) {
  return text && isNumber(text);
}

bool is_HR_number(const char* text, int length) {
  if (!text || length <= 0 || memchr(text, '\0', length))
    return false;

  std::string_view number(text, length);
  if (number.starts_with('$'))
    number.remove_prefix(1);
  else if (number.ends_with('$') || number.ends_with('%'))
    number.remove_suffix(1);
  return isNumber(number);
}

bool starts_number(const char* text) {
  return text && (ascii::isDigit(*text) || *text == '-');
}
