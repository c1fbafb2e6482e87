#include "Dictionary.h"

#include <cstring>

namespace tknseg {

// A node takes three bytes of the list, so at least a third of the places stay free.
Dictionary::Dictionary(uint32_t listSize) : MHashEng{}, m_nodes(listSize / 2 + 1) {}

bool Dictionary::add(const char* word) {
  const size_t size = strlen(word);
  if (void* present = nullptr; CS_MHASH_get(this, word, size + 1, &present) == CS_TEXT_OK)
    return true;
  if (const int32_t value = 1; CS_MHASH_add(this, word, size + 1, &value) != CS_TEXT_OK)
    return false;

  uint32_t node = kRoot;
  for (size_t end = kCjkSize; end <= size; end += kCjkSize) {
    const uint64_t key = keyOf(node, word + end - kCjkSize);
    node = findPlace(key);
    m_nodes[node] |= key | (end == size ? kIsWord : kHasChildren);
  }
  return true;
}

}  // namespace tknseg
