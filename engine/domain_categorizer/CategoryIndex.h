// Maps a text to the categories that list it, and to the two weights that each of them gives it.
//
// One index serves all categories, so a feature costs one lookup however many there are. It is far
// larger than the caches and a host touches it at random, so a lookup is two reads that a caller
// can announce in advance: a slot of an open-addressed table, then a record that holds the text
// with its postings right behind it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_order.h"

namespace domcat {

struct Posting {
  uint8_t category;
  double firstWeight = 0;
  double secondWeight = 0;
};

class CategoryIndex {
 public:
  class Builder;

  // Names one text of the index; never 0.
  using Entry = uint32_t;
  static constexpr Entry kNoEntry = 0;

  static uint32_t hashOf(std::string_view text);

  Entry find(std::string_view text, uint32_t hash) const {
    return m_slots[probe(m_slots, hash, [&](Entry entry) { return textOf(entry) == text; })].entry;
  }

  // Hints for a find that is to come: first this, and later the next.
  void prefetchSlot(uint32_t hash) const { __builtin_prefetch(&m_slots[home(m_slots, hash)]); }
  void prefetchRecord(uint32_t hash) const {
    const Entry entry = m_slots[probe(m_slots, hash, [](Entry) { return true; })].entry;
    for (size_t line = 0; line < kPrefetchedLines; ++line)
      __builtin_prefetch(m_records.data() + entry + line * kCacheLineSize);
  }

  template <class Visit>
  void forEachPosting(Entry entry, Visit visit) const {
    using primitives::loadLittle;
    const std::string_view text = textOf(entry);
    const char* posting = text.data() + text.size();
    for (uint8_t left = m_records[entry + kCountOffset]; left > 0;
         --left, posting += kPostingSize) {
      visit(Posting{loadLittle<uint8_t>(posting), loadLittle<double>(posting + kFirstOffset),
                    loadLittle<double>(posting + kSecondOffset)});
    }
  }

 private:
  // A record: u32 text length, u8 posting count, the text, the postings. Nothing is aligned.
  static constexpr size_t kCountOffset = 4;
  static constexpr size_t kTextOffset = 5;
  // A posting: u8 category, then the two weights.
  static constexpr size_t kFirstOffset = 1;
  static constexpr size_t kSecondOffset = kFirstOffset + sizeof(double);
  static constexpr size_t kPostingSize = kSecondOffset + sizeof(double);

  static constexpr size_t kCacheLineSize = 64;
  static constexpr size_t kPrefetchedLines = 3;
  static constexpr Entry kFirstEntry = 1;

  struct Slot {
    uint32_t hash = 0;
    Entry entry = kNoEntry;
  };
  using Slots = std::vector<Slot>;  // A power of two of them, at most half in use.

  static size_t home(const Slots& slots, uint32_t hash) { return hash & (slots.size() - 1); }

  // The slot with this hash whose entry is the wanted one, or else the free slot for it.
  template <class IsWanted>
  static size_t probe(const Slots& slots, uint32_t hash, IsWanted isWanted) {
    size_t at = home(slots, hash);
    while (slots[at].entry != kNoEntry && !(slots[at].hash == hash && isWanted(slots[at].entry)))
      at = home(slots, at + 1);
    return at;
  }

  CategoryIndex(Slots slots, std::vector<char> records)
      : m_slots(std::move(slots)), m_records(std::move(records)) {}

  std::string_view textOf(Entry entry) const {
    const char* record = m_records.data() + entry;
    return {record + kTextOffset, primitives::loadLittle<uint32_t>(record)};
  }

  Slots m_slots;
  std::vector<char> m_records;  // An entry is the offset of its record.
};

class CategoryIndex::Builder {
 public:
  // A category's texts are added together, and of one that it repeats the last weights hold. The
  // text must outlive the builder. Throws std::length_error when the index would reach 2 GiB.
  void add(std::string_view text, const Posting& posting);

  CategoryIndex build() &&;

 private:
  struct Text {
    std::string_view text;
    uint32_t lastPosting = 0;
    uint8_t lastCategory = 0;
    uint8_t postingCount = 0;
  };
  struct LinkedPosting {
    uint32_t previous;  // Of the same text.
    char bytes[kPostingSize];
  };

  Text& intern(std::string_view text);
  void growSlots();
  void reserveRecordBytes(size_t size);

  Slots m_slots;  // Until the index is built, an entry is a position in m_texts plus 1.
  std::vector<Text> m_texts;
  std::vector<LinkedPosting> m_postings;
  uint32_t m_recordBytes = kFirstEntry;
};

// Mixes the text a word at a time; the last word overlaps the one before rather than being short.
inline uint32_t CategoryIndex::hashOf(std::string_view text) {
  using primitives::loadLittle;
  const auto mix = [](uint64_t state, uint32_t word) {
    return (state ^ state >> 32 ^ word) * 0x9E3779B97F4A7C15;
  };
  const size_t size = text.size();
  uint64_t state = mix(0, size);
  if (size < sizeof(uint32_t)) {
    uint32_t word = 0;
    for (const unsigned char c : text)
      word = word << 8 | c;
    return mix(state, word) >> 32;
  }
  for (size_t at = 0; at + sizeof(uint32_t) < size; at += sizeof(uint32_t))
    state = mix(state, loadLittle<uint32_t>(&text[at]));
  return mix(state, loadLittle<uint32_t>(&text[size - sizeof(uint32_t)])) >> 32;
}

}  // namespace domcat
