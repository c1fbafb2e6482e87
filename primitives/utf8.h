// UTF-8 in the wide form of RFC 2279: up to six bytes, and no code is set apart. A caller that
// must refuse surrogates, overlong forms or codes beyond U+10FFFF does so itself.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

namespace utf8 {

inline constexpr int kLongestSequence = 6;

constexpr bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the complete sequence of two or more bytes that `text` begins with, or 0.
constexpr int multiByteLength(std::string_view text) {
  const size_t length = text.empty() ? 0 : std::countl_one(static_cast<uint8_t>(text[0]));
  if (length < 2 || length > kLongestSequence || length > text.size())
    return 0;
  const bool isComplete = std::all_of(text.begin() + 1, text.begin() + length, isContinuation);
  return isComplete ? static_cast<int>(length) : 0;
}

// The bytes of one code.
class Sequence {
 public:
  constexpr explicit Sequence(uint32_t code) {
    constexpr uint8_t kLeads[kLongestSequence] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (const uint32_t limit : {0x80, 0x800, 0x10000, 0x200000, 0x4000000})
      m_length += code >= limit;
    for (size_t at = m_length - 1; at > 0; --at, code >>= 6)
      m_bytes[at] = static_cast<char>(0x80 | (code & 0x3F));
    m_bytes[0] = static_cast<char>(kLeads[m_length - 1] | code);
  }

  constexpr std::string_view view() const { return {m_bytes, m_length}; }

 private:
  char m_bytes[kLongestSequence] = {};
  size_t m_length = 1;
};

}  // namespace utf8
