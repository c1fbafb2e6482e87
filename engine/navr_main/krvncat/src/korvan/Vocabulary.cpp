/*
 * Builds a hash table over the feature texts, then looks tokens up in passes: hash, choose a
 * candidate slot, compare the text. The constructor places texts with the same probe that lookups
 * use, so a lookup follows the path of the insertion. Nothing is removed later, so reaching a free
 * slot proves that a text is absent.
 */
#include "Vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "byte_order.h"

namespace korvan {

namespace {

// Multiplication carries bits only upwards, so the shift brings the high half down into the low
// bits, which choose the slot.
uint64_t mix(uint64_t state, uint64_t word) {
  const uint64_t product = (state ^ word) * 0x9E3779B97F4A7C15;
  return product ^ (product >> 32);
}

// Reads a word at a time; the last word overlaps the one before it, so no byte past the end is
// read.
uint32_t hashOf(std::string_view text) {
  using primitives::loadLittle;
  const char* bytes = text.data();
  const size_t size = text.size();
  uint64_t state = mix(0, size);
  if (size >= 8) {
    // For 12 bytes this reads bytes 0 to 7 and the last load 4 to 11; for 8 bytes the loop does
    // not run.
    for (size_t i = 0; i + 8 < size; i += 8)
      state = mix(state, loadLittle<uint64_t>(bytes + i));
    state = mix(state, loadLittle<uint64_t>(bytes + size - 8));
  } else if (size >= 4) {
    const uint64_t tail = loadLittle<uint32_t>(bytes + size - 4);
    state = mix(state, tail << 32 | loadLittle<uint32_t>(bytes));
  } else {
    for (const unsigned char byte : text)
      state = mix(state, byte);
  }
  return mix(state, 0);
}

}  // namespace

// At least half of the slots stay free, so every probe ends, and each number fits under the mask:
// 3 features give 8 slots and the mask 7.
Vocabulary::Vocabulary(std::span<const char* const> features)
    : m_slots(std::bit_ceil(features.size() * 2)), m_slotMask(m_slots.size() - 1) {
  m_ends.reserve(features.size() + 1);
  m_ends.push_back(0);
  for (const char* text : features)
    m_ends.push_back(m_ends.back() + strlen(text));
  m_texts.reserve(m_ends.back());
  for (const char* text : features)
    m_texts += text;

  for (uint32_t number = 1; number <= size(); ++number) {
    const std::string_view text = feature(number);
    const uint32_t hash = hashOf(text);
    m_slots[findSlot(hash, hash, text)] = (hash & ~m_slotMask) | number;
    if (number > 1 && text < feature(number - 1))
      m_isAscending = false;
  }
}

// A batch must not exceed kBatchSize, the length of the arrays here.
std::span<const uint32_t> Vocabulary::find(std::span<const CS_KORVAN_CALC_ITEM> batch,
                                           Numbers& numbers) const {
  Numbers hashes;
  for (size_t i = 0; i < batch.size(); ++i) {
    hashes[i] = hashOf(textOf(batch[i]));
    __builtin_prefetch(&m_slots[hashes[i] & m_slotMask]);
  }

  // Whether a token is a feature cannot be predicted, so it only decides whether `count` moves on.
  struct Candidate {
    uint32_t token;
    uint32_t slot;
    uint32_t number;
  };
  std::array<Candidate, kBatchSize> candidates;
  size_t count = 0;
  for (uint32_t i = 0; i < batch.size(); ++i) {
    const uint32_t slot = findCandidate(hashes[i], hashes[i]);
    const uint32_t number = m_slots[slot] & m_slotMask;
    __builtin_prefetch(&m_ends[number]);
    candidates[count] = {i, slot, number};
    count += number != 0;
  }
  for (size_t i = 0; i < count; ++i)
    __builtin_prefetch(feature(candidates[i].number).data());

  size_t found = 0;
  for (const Candidate& candidate : std::span(candidates).first(count)) {
    // Slots passed over before the candidate had other hash bits, so the search resumes at the
    // candidate. If only the hash matched, it probes on and may end at a free slot, number 0.
    const uint32_t slot =
        findSlot(candidate.slot, hashes[candidate.token], textOf(batch[candidate.token]));
    numbers[found] = m_slots[slot] & m_slotMask;
    found += numbers[found] != 0;
  }
  return std::span(numbers).first(found);
}

inline uint32_t Vocabulary::findCandidate(uint32_t index, uint32_t hash) const {
  // One test for both cases. It lets a slot whose hash bits are all 0 pass too, which is harmless.
  for (;; ++index) {
    const uint32_t slot = m_slots[index & m_slotMask];
    // With the mask 7, hash 0x2D and number 3 are stored as 0x2B; 0x2B ^ 0x2D is 6, so the slot
    // passes.
    if (std::min(slot, slot ^ hash) <= m_slotMask)
      return index & m_slotMask;
  }
}

inline uint32_t Vocabulary::findSlot(uint32_t index, uint32_t hash, std::string_view text) const {
  for (;; ++index) {
    index = findCandidate(index, hash);
    if (m_slots[index] == 0 || feature(m_slots[index] & m_slotMask) == text)
      return index;
  }
}

}  // namespace korvan
