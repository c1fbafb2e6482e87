#include "cs_mhash.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "byte_order.h"
#include "owners.h"

namespace {

constexpr char kLogModule[] = "mhash";
constexpr uint32_t kBucketCount = 1 << 20;
constexpr uint32_t kSpareBytes = 1 << 20;
constexpr uint32_t kMaxKeyLength = 255;
constexpr uint32_t kEntryOverhead = sizeof(uint8_t) + sizeof(int32_t);
constexpr int32_t kEndOfChain = -1;

// The ELF hash, over signed bytes.
uint32_t hashOf(std::string_view key) {
  uint32_t hash = 0;
  for (const char byte : key) {
    hash = hash * 16 + static_cast<signed char>(byte);
    const uint32_t top = hash & 0xF0000000;
    hash = (hash ^ (top >> 24)) & ~top;
  }
  return hash;
}

struct Place {
  char* value = nullptr;  // Of the key's entry, if it has one.
  void* link = nullptr;   // Otherwise the offset that ends its chain.
};

// Checks the arguments of `caller`, and walks the key's chain.
int findPlace(const char* caller, const MHashEng* table, const char* key, uint32_t keyLength,
              const void* value, Place& place) {
  if (!table || !key || keyLength == 0 || !value)
    return CS_FAIL_AS(caller, "NULL args");
  if (keyLength > kMaxKeyLength)
    return CS_FAIL_AS(caller, "token too length: %d/%d", keyLength, kMaxKeyLength);
  if (!table->buckets)
    return CS_FAIL_AS(caller, "NULL hash table");

  const std::string_view wanted(key, keyLength);
  place.link = &table->buckets[hashOf(wanted) % kBucketCount];
  for (int32_t offset; (offset = primitives::loadLittle<int32_t>(place.link)) != kEndOfChain;) {
    if (static_cast<uint32_t>(offset) >= table->info->usedBytes)
      return CS_FAIL_AS(caller, "access out-of-boundary: token buffer may be corrupted");
    char* entry = table->tokens + offset;
    const std::string_view stored(entry + 1, static_cast<uint8_t>(*entry));
    char* storedValue = entry + 1 + stored.size();
    if (stored == wanted) {
      place.value = storedValue;
      break;
    }
    place.link = storedValue + table->info->valueSize;
  }
  return CS_TEXT_OK;
}

template <class T>
bool allocate(primitives::MallocOwner<T>& block, uint64_t size) {
  block.reset(static_cast<T*>(size <= INT32_MAX ? malloc(size) : nullptr));
  if (!block) {
    CS_LOG_AS("CS_MHASH_init", CS_LOG_LEVEL_ERROR, "malloc failed: %s: %d bytes", strerror(ENOMEM),
              static_cast<int>(std::min<uint64_t>(size, INT32_MAX)));
  }
  return block != nullptr;
}

}  // namespace

int CS_MHASH_init(MHashEng* table, uint32_t expectedEntries, uint32_t averageKeyLength,
                  uint32_t valueSize) {
  if (!table)
    return CS_FAIL("NULL args");
  *table = {};

  const uint64_t entrySize =
      std::min<uint64_t>(uint64_t{averageKeyLength} + valueSize + kEntryOverhead, UINT32_MAX);
  const uint64_t bufferSize = expectedEntries * entrySize + kSpareBytes;
  primitives::MallocOwner<MHashInfo> info;
  primitives::MallocOwner<int32_t> buckets;
  primitives::MallocOwner<char> tokens;
  if (!allocate(info, sizeof(MHashInfo)) || !allocate(buckets, kBucketCount * sizeof(int32_t)) ||
      !allocate(tokens, bufferSize))
    return CS_TEXT_E_FAILED;

  *info = {0, static_cast<uint32_t>(bufferSize), valueSize, kBucketCount};
  *table = {info.release(), buckets.release(), tokens.release()};
  return CS_MHASH_reset(table);
}

int CS_MHASH_reset(MHashEng* table) {
  if (!table)
    return CS_FAIL("NULL args");
  if (!table->buckets)
    return CS_FAIL("NULL hash table");

  std::fill_n(table->buckets, kBucketCount, kEndOfChain);
  table->info->usedBytes = 0;
  return CS_TEXT_OK;
}

int CS_MHASH_uninit(MHashEng* table) {
  if (!table)
    return CS_FAIL("NULL args");

  free(table->tokens);
  free(table->buckets);
  free(table->info);
  *table = {};
  return CS_TEXT_OK;
}

int CS_MHASH_add(MHashEng* table, const char* key, uint32_t keyLength, const void* value) {
  Place place;
  if (const int rc = findPlace(__func__, table, key, keyLength, value, place); rc != CS_TEXT_OK)
    return rc;

  MHashInfo& info = *table->info;
  if (!place.value) {
    const uint64_t entrySize = uint64_t{keyLength} + info.valueSize + kEntryOverhead;
    if (entrySize > info.bufferSize - info.usedBytes)
      return CS_FAIL("no space for incoming token: %d/%d", info.usedBytes, info.bufferSize);

    char* entry = table->tokens + info.usedBytes;
    *entry = static_cast<char>(keyLength);
    place.value = std::copy_n(key, keyLength, entry + 1);
    primitives::storeLittle<int32_t>(place.value + info.valueSize, kEndOfChain);
    primitives::storeLittle<int32_t>(place.link, info.usedBytes);
    info.usedBytes += entrySize;
  }
  std::memmove(place.value, value, info.valueSize);
  return CS_TEXT_OK;
}

int CS_MHASH_get(const MHashEng* table, const char* key, uint32_t keyLength, void** value) {
  Place place;
  if (findPlace(__func__, table, key, keyLength, value, place) != CS_TEXT_OK || !place.value)
    return CS_TEXT_E_FAILED;
  *value = place.value;
  return CS_TEXT_OK;
}
