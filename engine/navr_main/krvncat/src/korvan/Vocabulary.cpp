#include "Vocabulary.h"

#include <bit>
#include <cstring>

#include "byte_order.h"

namespace korvan {

namespace {

uint64_t mix(uint64_t state, uint64_t word) {
  const uint64_t product = (state ^ word) * 0x9E3779B97F4A7C15;
  return product ^ (product >> 32);
}

}  // namespace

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
    const uint32_t textHash = hash(text);
    m_slots[findSlot(text, textHash)] = (textHash & ~m_slotMask) | number;
    if (number > 1 && text < feature(number - 1))
      m_isAscending = false;
  }
}

// Reads a word at a time; the last word overlaps the one before it, so no byte past the end is
// read.
uint32_t Vocabulary::hash(std::string_view text) {
  using primitives::loadLittle;
  const char* bytes = text.data();
  const size_t size = text.size();
  uint64_t state = mix(0, size);
  if (size >= 8) {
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

uint32_t Vocabulary::findSlot(std::string_view text, uint32_t hash) const {
  for (uint32_t index = hash & m_slotMask;; index = (index + 1) & m_slotMask) {
    const uint32_t slot = m_slots[index];
    if (slot == 0 || ((slot ^ hash) <= m_slotMask && feature(slot & m_slotMask) == text))
      return index;
  }
}

}  // namespace korvan
