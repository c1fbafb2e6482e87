// Finds the number of a feature from its text.
//
// Most tokens of a page are no feature, and the table is cold when a page arrives. So it is one
// small array with open addressing, and a slot keeps part of the hash beside the feature number:
// a miss reads one cache line and no text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

class Vocabulary {
 public:
  // Copies the features, which are numbered from 1. One that occurs twice keeps the higher number.
  explicit Vocabulary(std::span<const char* const> features);

  uint32_t size() const { return m_ends.size() - 1; }

  // Whether feature numbers rise with the byte order of the texts, as they should.
  bool isAscending() const { return m_isAscending; }

  static uint32_t hash(std::string_view text);

  void prefetch(uint32_t hash) const { __builtin_prefetch(&m_slots[hash & m_slotMask]); }

  // 0 when the text is no feature.
  uint32_t find(std::string_view text, uint32_t hash) const {
    return m_slots[findSlot(text, hash)] & m_slotMask;
  }

 private:
  std::string_view feature(uint32_t number) const {
    return {m_texts.data() + m_ends[number - 1], m_ends[number] - m_ends[number - 1]};
  }

  // The slot that holds the text, or the free one where it belongs.
  uint32_t findSlot(std::string_view text, uint32_t hash) const;

  std::string m_texts;
  std::vector<uint32_t> m_ends;   // By feature number: where its text ends in m_texts.
  std::vector<uint32_t> m_slots;  // A feature number under the mask, its hash above; 0 when free.
  uint32_t m_slotMask;
  bool m_isAscending = true;
};

}  // namespace korvan
