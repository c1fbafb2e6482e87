// Maps a text to the categories that list it, and to the two weights that each of them gives it.
//
// One index serves all categories, so a feature costs one lookup however many there are. It is far
// larger than the caches and a host touches it at random, so a lookup is two reads that a caller
// can announce in advance: a slot of an open-addressed table, then a record that holds the text
// with its postings right behind it.
//
// It is made in two passes over the tables, so that loading needs little memory beyond the result:
// a Layout counts the postings of each text, and the index that it makes is then filled in place.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_order.h"

struct _tagDOMCAT_PROB_ITEM {
  double firstWeight = 0;
  double secondWeight = 0;
};
using DOMCAT_PROB_ITEM = _tagDOMCAT_PROB_ITEM;

namespace domcat {

struct Posting {
  uint8_t category;
  DOMCAT_PROB_ITEM weights = {};
};

class CategoryIndex {
 public:
  class Layout;

  // Names one text of the index; never 0.
  using Entry = uint32_t;
  static constexpr Entry kNoEntry = 0;

  static uint32_t hashOf(std::string_view text);

  // Stores a posting that the layout has made room for. The postings of a category come together,
  // and for a text that it repeats the last one holds.
  void add(std::string_view text, const Posting& posting);

  // The lengths that its texts have, ascending.
  const std::vector<uint32_t>& textLengths() const { return m_textLengths; }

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
    const std::string_view text = textOf(entry);
    const char* const postings = text.data() + text.size();
    const uint8_t count = m_records[entry + kCountOffset];
    for (size_t i = 0; i < count; ++i)
      visit(loadPosting(postings + i * kPostingSize));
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

  static Posting loadPosting(const char* bytes) {
    using primitives::loadLittle;
    return {loadLittle<uint8_t>(bytes),
            {loadLittle<double>(bytes + kFirstOffset), loadLittle<double>(bytes + kSecondOffset)}};
  }
  static void storePosting(char* bytes, const Posting& posting);

  CategoryIndex() = default;

  std::string_view textOf(Entry entry) const {
    const char* record = m_records.data() + entry;
    return {record + kTextOffset, primitives::loadLittle<uint32_t>(record)};
  }

  Slots m_slots;
  std::vector<char> m_records;  // An entry is the offset of its record.
  std::vector<uint32_t> m_textLengths;
};

class CategoryIndex::Layout {
 public:
  // Takes the same texts, in the same order, as `add` will. They must outlive the layout. Throws
  // std::length_error when the index would reach 2 GiB.
  void makeRoom(std::string_view text, uint8_t category);

  CategoryIndex makeIndex() &&;

 private:
  struct Text {
    std::string_view text;
    uint8_t lastCategory = 0;
    uint8_t postingCount = 0;
  };

  Text& intern(std::string_view text);
  void growSlots();
  void growRecords(size_t size);

  Slots m_slots;  // Here an entry is a position in m_texts, plus 1.
  std::vector<Text> m_texts;
  uint32_t m_recordsSize = kFirstEntry;
};

// Mixes the text a word at a time; the last word overlaps the one before rather than being short.
// The seed is an address, which differs from one process to the next, so that nobody can prepare a
// table whose texts crowd into a few slots. No result depends on it.
inline uint32_t CategoryIndex::hashOf(std::string_view text) {
  using primitives::loadLittle;
  const auto mix = [](uint64_t state, uint32_t word) {
    return (state ^ state >> 32 ^ word) * 0x9E3779B97F4A7C15;
  };
  static constexpr char kSeed = 0;
  const size_t size = text.size();
  uint64_t state = mix(reinterpret_cast<uintptr_t>(&kSeed), size);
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
