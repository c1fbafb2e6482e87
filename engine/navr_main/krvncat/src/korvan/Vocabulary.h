// Finds the numbers of features from their texts.
//
// A model is cold when a page arrives, so the cost is cache misses. The table is one small array
// with open addressing, whose slots keep part of the hash beside the feature number: a token that
// is no feature reads one cache line and no text. And tokens are looked up in batches, one step for
// all of them at a time, so that their misses overlap.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cs_korvan.h"

namespace korvan {

inline std::string_view textOf(const CS_KORVAN_CALC_ITEM& item) {
  return {item.token, item.length};
}

class Vocabulary {
 public:
  static constexpr size_t kBatchSize = 128;
  using Numbers = std::array<uint32_t, kBatchSize>;

  // Copies the features, which are numbered from 1. One that occurs twice keeps the higher number.
  explicit Vocabulary(std::span<const char* const> features);

  uint32_t size() const { return m_ends.size() - 1; }

  // Whether feature numbers rise with the byte order of the texts, as they should.
  bool isAscending() const { return m_isAscending; }

  // Gives the numbers of those tokens that are features, in their order, as a part of `numbers`.
  std::span<const uint32_t> find(std::span<const CS_KORVAN_CALC_ITEM> batch,
                                 Numbers& numbers) const;

 private:
  std::string_view feature(uint32_t number) const {
    return {m_texts.data() + m_ends[number - 1], m_ends[number] - m_ends[number - 1]};
  }

  // The first slot from `index` on that is free or matches the hash.
  uint32_t findCandidate(uint32_t index, uint32_t hash) const;

  // The first slot from `index` on that is free or holds the text.
  uint32_t findSlot(uint32_t index, uint32_t hash, std::string_view text) const;

  std::string m_texts;
  std::vector<uint32_t> m_ends;   // By feature number: where its text ends in m_texts.
  std::vector<uint32_t> m_slots;  // A feature number under the mask, its hash above; 0 when free.
  uint32_t m_slotMask;
  bool m_isAscending = true;
};

}  // namespace korvan
