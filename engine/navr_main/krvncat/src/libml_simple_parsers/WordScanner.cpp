#include "WordScanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ascii.h"
#include "char_classes.h"

namespace {

enum : uint8_t {
  kEnd = 1,
  kHardDelimiter = 2,
  kSoftDelimiter = 4,
  kWordStart = 8,
  kDigit = 16,
  kCapital = 32,
};

constexpr auto kClasses = [] {
  std::array<uint8_t, 256> classes{};
  const auto mark = [&](uint8_t flag, std::string_view bytes) {
    for (const unsigned char byte : bytes)
      classes[byte] |= flag;
  };
  const auto markRange = [&](uint8_t flag, int first, int last) {
    for (int byte = first; byte <= last; ++byte)
      classes[byte] |= flag;
  };

  classes[0] = kEnd;
  mark(kHardDelimiter, ascii::kSpaces);
  mark(kHardDelimiter, "!\"#&'()*+,;<>[\\]^_`{|}~\x9B\x9D\xB4\xC1\xF7");
  markRange(kHardDelimiter, 0x7F, 0x89);
  markRange(kHardDelimiter, 0x8F, 0x99);
  mark(kSoftDelimiter, "/:=?@");
  mark(kWordStart, "$%\x8A\x8C\x8E\x9A\x9C\x9E\x9F");
  markRange(kWordStart, 0xC0, 0xF6);
  markRange(kWordStart, 0xF8, 0xFF);
  markRange(kWordStart, 'a', 'z');
  markRange(kWordStart | kCapital, 'A', 'Z');
  markRange(kDigit, '0', '9');
  return classes;
}();

unsigned classOf(char byte) {
  return kClasses[static_cast<unsigned char>(byte)];
}

bool endsSpacedLetter(char byte) {
  return ml_is_space(byte) || is_endword_punct(byte);
}

}  // namespace

WordScanner::WordScanner(char* text, size_t prefixLength, const TokenParserInputOptions& options)
    : m_next(text),
      m_end(text + std::strlen(text)),
      m_prefixLength(prefixLength),
      m_options(options),
      m_delimiters(kHardDelimiter | (options.softDelimiters ? kSoftDelimiter : 0)) {}

bool WordScanner::next(Word& word) {
  while (true) {
    char* start = m_next;
    while (classOf(*start) & m_delimiters)
      ++start;
    m_next = start;
    if (start == m_end)
      return false;

    if (const size_t length = m_options.spacedTokens ? spacedWordLength() : 0) {
      m_next += length;
      word = {spell({start, length}, true), start, m_next[-1]};
      return true;
    }

    char* end = start;
    unsigned held = 0;
    for (; !(classOf(*end) & (m_delimiters | kEnd)); ++end)
      held |= classOf(*end);
    m_next = end;
    if (end - start < 2)
      continue;

    word.start = start;
    word.lastByte = end[-1];
    if (m_options.digitsToHash && (held & kDigit))
      std::replace_if(start, end, ascii::isDigit, '#');
    const std::string_view whole(start, end);
    word.text = spell(m_options.digitsToHash ? whole : strip(whole), held & kCapital);
    return true;
  }
}

// The length of the letter-spaced word at m_next, or 0.
size_t WordScanner::spacedWordLength() const {
  const char* text = m_next;
  if (m_end - text < 7)
    return 0;
  if (!ascii::isAlpha(text[0]) || !ml_is_space(text[1]) || !ascii::isAlpha(text[2]) ||
      !ml_is_space(text[3]) || !ascii::isAlpha(text[4]) || !endsSpacedLetter(text[5]))
    return m_options.spacedTokenRegex ? patternedWordLength() : 0;

  size_t length = 5;
  while (text[length] == ' ' && ascii::isAlpha(text[length + 1]) &&
         endsSpacedLetter(text[length + 2]))
    length += 2;
  return length;
}

// Offers the expression each start of the next ten bytes that ends before a space and is broken up
// enough. The word includes that space.
size_t WordScanner::patternedWordLength() const {
  constexpr int kWindow = 10;
  int letters = 0;
  int spaces = 0;
  int breaks = 0;
  for (int i = 0; i < kWindow && m_next[i] != '\0'; ++i) {
    const bool isSpace = ml_is_space(m_next[i]);
    letters += ascii::isAlpha(m_next[i]);
    spaces += isSpace;
    breaks += isSpace || is_punct(m_next[i]);
    if (!isSpace || spaces == 1 || ml_is_space(m_next[i - 1]) || letters <= 3 || breaks < i - 4)
      continue;

    char candidate[kWindow] = {};
    std::memcpy(candidate, m_next, i);
    if (m_options.spacedTokenRegex->match(candidate))
      return i + 1;
  }
  return 0;
}

// The word without the punctuation around it; empty when that is neither a word nor a number.
std::string_view WordScanner::strip(std::string_view word) const {
  if (is_HR_number(word.data(), static_cast<int>(word.size())))
    return word;

  const auto opens = [this](char byte) { return m_options.bracketAware && is_open_bracket(byte); };
  const auto closes = [this](char byte) {
    return m_options.bracketAware && is_close_bracket(byte);
  };
  while (!word.empty() && is_startword_punct(word.front()) && !opens(word.front()))
    word.remove_prefix(1);
  if (word.empty() || !((classOf(word.front()) & kWordStart) || opens(word.front())))
    return {};

  while (word.size() >= 2 && is_endword_punct(word.back()) && !closes(word.back()))
    word.remove_suffix(1);
  return word.size() >= 2 ? word : std::string_view();
}

std::string_view WordScanner::spell(std::string_view word, bool mayHoldCapitals) {
  if (m_prefixLength + word.size() > kLongestToken)
    return {};
  if (!m_options.lowercase || !mayHoldCapitals)
    return word;

  std::transform(word.begin(), word.end(), m_lowerCase, ascii::toLower<char>);
  return {m_lowerCase, word.size()};
}
