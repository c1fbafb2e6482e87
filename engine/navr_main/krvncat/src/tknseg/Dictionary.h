// The words of a language, for cutting its CJK runs.
//
// The segmenter asks, at every character, which words begin there. Trying each length in the hash
// table would cost a cache miss each, so a small filter stands in front of it. For a hashed string
// of characters it has two bits, "may be a word" and "may begin a longer word". The first spares
// nearly every lookup that would fail, the second ends the search.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cs_mhash.h"

namespace tknseg {

inline constexpr char kLogModule[] = "tknseg";

// The bytes of a CJK character in UTF-8.
inline constexpr size_t kCjkSize = 3;

// The most characters that a token may be set to have.
inline constexpr int kMaxTokenLength = 100;

class Dictionary : public MHashEng {
 public:
  // The table is still to be initialised. The filter is sized for a word list of `listSize` bytes.
  explicit Dictionary(uint32_t listSize);
  ~Dictionary() { CS_MHASH_uninit(this); }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // False when the table refuses the word.
  bool add(const char* word);

  // Calls `onWord(length)` for each word of `minimum` to `maximum` characters that begins `text`,
  // the shortest first.
  template <class OnWord>
  void findWords(std::string_view text, size_t minimum, size_t maximum, OnWord onWord) const {
    uint32_t hash = 0;
    for (size_t length = 1; length <= maximum && length * kCjkSize <= text.size(); ++length) {
      hash = extendHash(hash, &text[(length - 1) * kCjkSize]);
      if (length >= minimum && m_filter[wordBit(hash)] && holds(text.substr(0, length * kCjkSize)))
        onWord(length);
      if (!m_filter[prefixBit(hash)])
        return;
    }
  }

 private:
  static uint32_t extendHash(uint32_t hash, const char* character) {
    const auto byte = [&](int i) { return static_cast<uint8_t>(character[i]) << (8 * i); };
    return (hash ^ (hash >> 15) ^ byte(0) ^ byte(1) ^ byte(2)) * 0x9E3779B1;
  }
  size_t wordBit(uint32_t hash) const { return (hash >> m_shift) & ~1U; }
  size_t prefixBit(uint32_t hash) const { return (hash >> m_shift) | 1U; }

  bool holds(std::string_view word) const;

  std::vector<bool> m_filter;
  int m_shift;  // Leaves as many of a hash's top bits as index the filter.
};

}  // namespace tknseg
