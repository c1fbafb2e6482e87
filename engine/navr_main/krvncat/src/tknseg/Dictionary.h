// The words of a dictionary table in a trie, for cutting CJK runs. The owner of segmentation data
// may keep one beside them, and then free the table (tknseg::segmentText).
//
// The segmenter asks, at every character, which words begin there. The table would need a cache
// miss for each possible length; the trie needs one step to a character, and usually ends at the
// second. Its nodes lie in one array with open addressing, keyed by parent and character, and a
// node is known by its place there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cs_mhash.h"

namespace tknseg {

inline constexpr char kLogModule[] = "tknseg";

// The bytes of a CJK character in UTF-8.
inline constexpr size_t kCjkSize = 3;

class Dictionary {
 public:
  // Of the keys of the table that are a word and its NUL, as the segmenter looks them up. Throws
  // std::bad_alloc.
  explicit Dictionary(const MHashEng& table);
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Calls `onWord(length)` for each word of `minimum` to `maximum` characters that begins `text`,
  // the shortest first.
  template <class OnWord>
  void findWords(std::string_view text, size_t minimum, size_t maximum, OnWord onWord) const {
    uint32_t node = kRoot;
    for (size_t length = 1; length <= maximum && length * kCjkSize <= text.size(); ++length) {
      node = findPlace(keyOf(node, &text[(length - 1) * kCjkSize]));
      if (length >= minimum && (m_nodes[node] & kIsWord))
        onWord(length);
      if (!(m_nodes[node] & kHasChildren))
        return;
    }
  }

 private:
  static constexpr uint32_t kRoot = UINT32_MAX;

  // A node is its key with these flags, or 0 for a free place.
  static constexpr uint64_t kIsWord = 1 << 24;
  static constexpr uint64_t kHasChildren = 1 << 25;

  static uint64_t keyOf(uint32_t parent, const char* character) {
    const auto byte = [&](int i) { return static_cast<uint8_t>(character[i]) << (8 * i); };
    return uint64_t{parent} << 32 | byte(0) | byte(1) | byte(2);
  }

  // The place of the node with this key, or the free one where it belongs.
  uint32_t findPlace(uint64_t key) const {
    const uint64_t hash = key * 0x9E3779B97F4A7C15 >> 32;
    uint32_t place = hash * m_nodes.size() >> 32;
    while (m_nodes[place] != 0 && (m_nodes[place] & ~(kIsWord | kHasChildren)) != key)
      place = place + 1 < m_nodes.size() ? place + 1 : 0;
    return place;
  }

  void add(std::string_view word);

  std::vector<uint64_t> m_nodes;
};

}  // namespace tknseg
