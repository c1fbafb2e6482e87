#include "Dictionary.h"

namespace tknseg {

namespace {

// Calls `onKey(key)` for each key of the table that ends in a NUL, in the order of the entries.
template <class OnKey>
void forEachKey(const MHashEng& table, OnKey onKey) {
  if (!table.info || !table.tokens)
    return;
  const uint64_t overhead = sizeof(uint8_t) + table.info->valueSize + sizeof(int32_t);
  for (uint64_t offset = 0; offset < table.info->usedBytes;) {
    const char* entry = table.tokens + offset;
    offset += overhead + static_cast<uint8_t>(*entry);
    if (offset > table.info->usedBytes)
      return;
    const std::string_view key(entry + 1, static_cast<uint8_t>(*entry));
    if (!key.empty() && key.back() == '\0')
      onKey(key);
  }
}

}  // namespace

Dictionary::Dictionary(const MHashEng& table) {
  // A node takes three bytes of a key, so at least a third of the places stay free.
  size_t keyBytes = 0;
  forEachKey(table, [&](std::string_view key) { keyBytes += key.size(); });
  m_nodes.resize(keyBytes / 2 + 1);
  forEachKey(table, [&](std::string_view key) { add(key.substr(0, key.size() - 1)); });
}

void Dictionary::add(std::string_view word) {
  uint32_t node = kRoot;
  for (size_t end = kCjkSize; end <= word.size(); end += kCjkSize) {
    const uint64_t key = keyOf(node, &word[end - kCjkSize]);
    node = findPlace(key);
    m_nodes[node] |= key | (end == word.size() ? kIsWord : kHasChildren);
  }
}

}  // namespace tknseg
