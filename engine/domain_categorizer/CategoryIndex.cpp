#include "CategoryIndex.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace domcat {
namespace {

constexpr size_t kFewestSlots = 64;

}  // namespace

using primitives::storeLittle;

void CategoryIndex::Builder::add(std::string_view text, const Posting& posting) {
  Text& known = intern(text);
  if (known.postingCount == 0 || known.lastCategory != posting.category) {
    reserveRecordBytes(kPostingSize);
    m_postings.push_back({known.lastPosting, {}});
    known.lastPosting = m_postings.size() - 1;
    known.lastCategory = posting.category;
    ++known.postingCount;
  }

  char* bytes = m_postings[known.lastPosting].bytes;
  storeLittle<uint8_t>(bytes, posting.category);
  storeLittle<double>(bytes + kFirstOffset, posting.firstWeight);
  storeLittle<double>(bytes + kSecondOffset, posting.secondWeight);
}

CategoryIndex CategoryIndex::Builder::build() && {
  if (m_slots.empty())
    growSlots();

  // The padding keeps the prefetches for the last record inside the block.
  std::vector<char> records(m_recordBytes + kPrefetchedLines * kCacheLineSize);
  char* out = records.data() + kFirstEntry;
  for (Slot& slot : m_slots) {
    if (slot.entry == kNoEntry)
      continue;
    const Text& known = m_texts[slot.entry - 1];
    slot.entry = out - records.data();
    storeLittle<uint32_t>(out, known.text.size());
    storeLittle<uint8_t>(out + kCountOffset, known.postingCount);
    out = std::copy(known.text.begin(), known.text.end(), out + kTextOffset);

    uint32_t posting = known.lastPosting;
    for (uint32_t left = known.postingCount; left > 0; --left) {
      out = std::copy_n(m_postings[posting].bytes, kPostingSize, out);
      posting = m_postings[posting].previous;
    }
  }
  return {std::move(m_slots), std::move(records)};
}

CategoryIndex::Builder::Text& CategoryIndex::Builder::intern(std::string_view text) {
  if (m_texts.size() >= m_slots.size() / 2)
    growSlots();

  const uint32_t hash = hashOf(text);
  const auto isWanted = [&](Entry entry) { return m_texts[entry - 1].text == text; };
  Slot& slot = m_slots[probe(m_slots, hash, isWanted)];
  if (slot.entry == kNoEntry) {
    reserveRecordBytes(kTextOffset + text.size());
    m_texts.push_back({text});
    slot = {hash, static_cast<Entry>(m_texts.size())};
  }
  return m_texts[slot.entry - 1];
}

void CategoryIndex::Builder::growSlots() {
  Slots slots(std::max(kFewestSlots, 2 * m_slots.size()));
  for (const Slot& slot : m_slots) {
    if (slot.entry != kNoEntry)
      slots[probe(slots, slot.hash, [](Entry) { return false; })] = slot;
  }
  m_slots = std::move(slots);
}

void CategoryIndex::Builder::reserveRecordBytes(size_t size) {
  if (size > INT32_MAX - m_recordBytes)
    throw std::length_error("The category index is full");
  m_recordBytes += size;
}

}  // namespace domcat
