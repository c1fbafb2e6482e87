/*
 * Builds the index in two passes over the same postings. Layout::makeRoom first measures the
 * records, Layout::makeIndex then allocates them and writes each text, and CategoryIndex::add
 * finally fills in the postings. The second pass must bring each text's categories in the order of
 * the first, because a record has room only for what was measured.
 */
#include "CategoryIndex.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace domcat {
namespace {

constexpr size_t kFewestSlots = 64;

}  // namespace

using primitives::loadLittle;
using primitives::storeLittle;

void CategoryIndex::add(std::string_view text, const Posting& posting) {
  char* const record = &m_records[find(text, hashOf(text))];
  char* const postings = record + kTextOffset + text.size();
  uint8_t count = loadLittle<uint8_t>(record + kCountOffset);
  // A repeat of the last category overwrites its posting, so the later weights win. Categories 5,
  // 5, 7 fill two postings, but 5, 7, 5 fill three. Layout::makeRoom counts by the same rule.
  if (count == 0 || loadPosting(postings + (count - 1) * kPostingSize).category != posting.category)
    storeLittle<uint8_t>(record + kCountOffset, ++count);
  storePosting(postings + (count - 1) * kPostingSize, posting);
}

void CategoryIndex::storePosting(char* bytes, const Posting& posting) {
  storeLittle<uint8_t>(bytes, posting.category);
  storeLittle<double>(bytes + kFirstOffset, posting.weights.firstWeight);
  storeLittle<double>(bytes + kSecondOffset, posting.weights.secondWeight);
}

void CategoryIndex::Layout::makeRoom(std::string_view text, uint8_t category) {
  Text& known = intern(text);
  if (known.postingCount != 0 && known.lastCategory == category)
    return;
  // This may throw, so it comes before the posting is counted.
  growRecords(kPostingSize);
  known.lastCategory = category;
  ++known.postingCount;
}

CategoryIndex CategoryIndex::Layout::makeIndex() && {
  // Gives even an index without texts a table to probe.
  if (m_slots.empty())
    growSlots();

  CategoryIndex index;
  // The padding keeps the prefetches for the last record inside the block.
  index.m_records.resize(m_recordsSize + kPrefetchedLines * kCacheLineSize);
  std::set<uint32_t> lengths;
  Entry next = kFirstEntry;
  for (Slot& slot : m_slots) {
    if (slot.entry == kNoEntry)
      continue;
    const Text& known = m_texts[slot.entry - 1];
    const std::string_view text = known.text;
    // Until here the entry was the text's position in `m_texts` plus one; from now on it is the
    // offset of its record. Records therefore lie in slot order.
    slot.entry = next;
    storeLittle<uint32_t>(&index.m_records[next], text.size());
    text.copy(&index.m_records[next + kTextOffset], text.size());
    next += kTextOffset + text.size() + known.postingCount * kPostingSize;
    lengths.insert(text.size());
  }
  index.m_slots = std::move(m_slots);
  // The set has left each length once, in ascending order.
  index.m_textLengths.assign(lengths.begin(), lengths.end());
  return index;
}

CategoryIndex::Layout::Text& CategoryIndex::Layout::intern(std::string_view text) {
  // Keeps at least half the slots empty, so that a probe for an unknown text ends. This must
  // precede the probe, as growing moves the slots.
  if (m_texts.size() >= m_slots.size() / 2)
    growSlots();

  const uint32_t hash = hashOf(text);
  const auto isWanted = [&](Entry entry) { return m_texts[entry - 1].text == text; };
  Slot& slot = m_slots[probe(m_slots, hash, isWanted)];
  if (slot.entry == kNoEntry) {
    growRecords(kTextOffset + text.size());
    m_texts.push_back({text});
    slot = {hash, static_cast<Entry>(m_texts.size())};
  }
  return m_texts[slot.entry - 1];
}

void CategoryIndex::Layout::growSlots() {
  Slots slots(std::max(kFewestSlots, 2 * m_slots.size()));
  for (const Slot& slot : m_slots) {
    // The texts are known to differ, so no entry is ever a match and the stored hash alone finds
    // an empty slot.
    if (slot.entry != kNoEntry)
      slots[probe(slots, slot.hash, [](Entry) { return false; })] = slot;
  }
  m_slots = std::move(slots);
}

void CategoryIndex::Layout::growRecords(size_t size) {
  // Subtracting from the limit avoids a sum that could overflow.
  if (size > INT32_MAX - m_recordsSize)
    throw std::length_error("The category index is full");
  m_recordsSize += size;
}

}  // namespace domcat
