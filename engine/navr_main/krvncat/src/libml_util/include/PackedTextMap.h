// A hash table for very short texts. The text is packed into one integer, first character lowest,
// so a lookup is a multiplication and a comparison. No text holds a NUL, so its length needs no
// room and 0 can mark an empty slot.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

using PackedText = uint64_t;

// `text` must have at most eight bytes.
constexpr PackedText packText(std::string_view text) {
  PackedText packed = 0;
  for (size_t i = 0; i < text.size(); ++i)
    packed |= PackedText{static_cast<unsigned char>(text[i])} << (8 * i);
  return packed;
}

// Keeps the order of insertion, and its memory when cleared. The empty text is no key.
template <class Value>
class PackedTextMap {
 public:
  struct Entry {
    PackedText key = 0;
    Value value{};
  };

  // Starts with 2 to the power of `slotBits` slots, and keeps half of them empty.
  explicit PackedTextMap(int slotBits = 4)
      : m_slots(size_t{1} << slotBits), m_order(m_slots.size() / 2), m_slotBits(slotBits) {}

  size_t size() const { return m_size; }

  // The entry that was inserted as number `index`.
  const Entry& entry(size_t index) const { return m_slots[m_order[index]]; }

  const Value* find(PackedText key) const {
    const Entry& slot = m_slots[slotOf(key)];
    return slot.key != 0 ? &slot.value : nullptr;
  }

  // Starts to load what a lookup of the key will read.
  void prefetch(PackedText key) const { __builtin_prefetch(&m_slots[Hash(key)]); }

  // Inserts a zero value when the key is new. That cannot be predicted, so it is not a branch.
  Value& operator[](PackedText key) {
    if (m_size == m_order.size())
      grow();
    const uint32_t index = slotOf(key);
    Entry& slot = m_slots[index];
    m_order[m_size] = index;
    m_size += slot.key == 0;
    slot.key = key;
    return slot.value;
  }

  void clear() {
    for (size_t i = 0; i < m_size; ++i)
      m_slots[m_order[i]] = {};
    m_size = 0;
  }

 private:
  uint32_t Hash(PackedText key) const { return (key * 0x9E3779B97F4A7C15) >> (64 - m_slotBits); }

  // Growing steps visit every slot, and leave a crowd of chosen keys quickly.
  uint32_t ReHash(uint32_t index, uint32_t step) const {
    return (index + step) & (m_slots.size() - 1);
  }

  // The slot that holds the key, or the empty one where it belongs.
  uint32_t slotOf(PackedText key) const {
    uint32_t index = Hash(key);
    for (uint32_t step = 1; holdsAnother(m_slots[index], key); ++step)
      index = ReHash(index, step);
    return index;
  }

  // One test for "neither empty nor this key", which is rare, in place of two that are not.
  static bool holdsAnother(const Entry& slot, PackedText key) {
    return std::min(slot.key, slot.key ^ key) != 0;
  }

  [[gnu::noinline]] void grow() {
    PackedTextMap larger(m_slotBits + 1);
    for (size_t i = 0; i < m_size; ++i)
      larger[entry(i).key] = entry(i).value;
    *this = std::move(larger);
  }

  std::vector<Entry> m_slots;
  std::vector<uint32_t> m_order;
  size_t m_size = 0;
  int m_slotBits;
};
