#include "Dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tknseg {

namespace {

constexpr uint32_t kFilterBitsPerByte = 4;

// A larger list overflows the table anyway.
constexpr uint32_t kMaxFilteredBytes = 1 << 24;

}  // namespace

Dictionary::Dictionary(uint32_t listSize)
    : MHashEng{},
      m_filter(std::bit_ceil(std::clamp(listSize, 1U, kMaxFilteredBytes) * kFilterBitsPerByte)),
      m_shift(32 - std::countr_zero(m_filter.size())) {}

bool Dictionary::add(const char* word) {
  const size_t size = strlen(word);
  if (void* present = nullptr; CS_MHASH_get(this, word, size + 1, &present) == CS_TEXT_OK)
    return true;
  if (const int32_t value = 1; CS_MHASH_add(this, word, size + 1, &value) != CS_TEXT_OK)
    return false;

  uint32_t hash = 0;
  for (size_t end = kCjkSize; end <= size; end += kCjkSize) {
    hash = extendHash(hash, word + end - kCjkSize);
    m_filter[end == size ? wordBit(hash) : prefixBit(hash)] = true;
  }
  return true;
}

bool Dictionary::holds(std::string_view word) const {
  char key[kMaxTokenLength * kCjkSize + 1];
  key[word.copy(key, sizeof key - 1)] = '\0';
  void* value = nullptr;
  return CS_MHASH_get(this, key, word.size() + 1, &value) == CS_TEXT_OK;
}

}  // namespace tknseg
