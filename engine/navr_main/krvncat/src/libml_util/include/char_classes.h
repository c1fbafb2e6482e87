// The classes of bytes that the parsers know, for text in Windows-1252, with scanners and counters
// over them. Every function accepts a null text.
#pragma once

#include "ByteSet.h"

namespace ml {

inline constexpr ByteSet kDigits = ByteSet::range('0', '9');
inline constexpr ByteSet kUpperCase = ByteSet::range('A', 'Z');
inline constexpr ByteSet kLetters = kUpperCase | ByteSet::range('a', 'z');
inline constexpr ByteSet kSpaces(" \t\n\v\f\r\xA0");
inline constexpr ByteSet kPunctuation(R"( !"'()*,-./:;<>?[\]_`{|})");
inline constexpr ByteSet kDomainCharacters = kLetters | kDigits | ByteSet("-._");
inline constexpr ByteSet kRegexSpecials(R"($()*+.?[\]^{|})");
inline constexpr ByteSet kInWordPunctuation(R"( *-./\_|)");
inline constexpr ByteSet kEndWordPunctuation(R"(!"'),./:;>?]`})");
inline constexpr ByteSet kStartWordPunctuation(R"("'(<[`{)");
inline constexpr ByteSet kOpeningBrackets("([{");
inline constexpr ByteSet kClosingBrackets(")]}");

}  // namespace ml

constexpr bool ml_is_space(char c) {
  return ml::kSpaces.contains(c);
}
constexpr bool is_punct(char c) {
  return ml::kPunctuation.contains(c);
}
constexpr bool is_domain(char c) {
  return ml::kDomainCharacters.contains(c);
}
constexpr bool is_re_special(char c) {
  return ml::kRegexSpecials.contains(c);
}
constexpr bool is_inword_punct(char c) {
  return ml::kInWordPunctuation.contains(c);
}
constexpr bool is_endword_punct(char c) {
  return ml::kEndWordPunctuation.contains(c);
}
constexpr bool is_startword_punct(char c) {
  return ml::kStartWordPunctuation.contains(c);
}
constexpr bool is_open_bracket(char c) {
  return ml::kOpeningBrackets.contains(c);
}
constexpr bool is_close_bracket(char c) {
  return ml::kClosingBrackets.contains(c);
}

// The first such byte before the terminator, or null.
const char* next_non_domain(const char* text);
const char* next_non_IP(const char* text);
const char* next_non_space(const char* text);
const char* next_space(const char* text);
const char* next_space_bracket(const char* text);

// Among the first `length` bytes of the text.
int count_occur_space(const char* text, int length);
int count_occur_standard(const char* text, int length);
int count_occur_upper(const char* text, int length);
int count_occur_punct(const char* text, int length);

// Both hold for the empty text. A hexadecimal string may have spaces in it.
bool isUpper(const char* text);
bool isHexString(const char* text);

// An optional minus sign, then digits with at most one point.
bool is_number(const char* text);

// A number as people write it: also with `$` in front, or with `$` or `%` behind.
bool is_HR_number(const char* text, int length);

bool starts_number(const char* text);
