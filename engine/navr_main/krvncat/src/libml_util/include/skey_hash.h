// The hash tables with string keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hashTable_template.h"
#include "ml_read_result.h"

// Fits the chained table to string keys: a look-up hashes the text by the type chosen at
// construction, then compares strings only where the saved hash agrees. That type also settles the
// order of iteration.
enum STRING_HASH_TYPE : int { STRING_HASH_BASE_31 = 0, STRING_HASH_FNV_1A = 1 };

namespace ml {

constexpr uint32_t fnv1a(std::string_view key) {
  uint32_t hash = 2166136261u;
  // Unsigned, since a negative char would sign-extend and flip the upper 24 bits too, which
  // changes the hash of keys with bytes from 0x80.
  for (const unsigned char byte : key)
    hash = (hash ^ byte) * 16777619u;
  return hash;
}

// An unknown type is logged, and hashes every key to 0.
uint32_t hashString(std::string_view key, STRING_HASH_TYPE type);

}  // namespace ml

template <class Value>
class skey_hash : public hashTable<std::string, Value> {
  using Base = hashTable<std::string, Value>;

 public:
  skey_hash(unsigned tableSize, float resizeThreshold, STRING_HASH_TYPE type)
      : Base(tableSize, resizeThreshold), mHashType(type) {}
  skey_hash(unsigned tableSize, STRING_HASH_TYPE type, TABLE_RESIZE_FACTOR factor)
      : skey_hash(tableSize, Base::thresholdOf(factor), type) {}

  uint32_t hash(std::string_view key) const final { return ml::hashString(key, mHashType); }
  bool equals(const typename Base::hashTableElement& element, std::string_view key) const final {
    return element.key == key;
  }
  const char* getKeyValueAsString(const std::string& key) final { return key.c_str(); }

 private:
  STRING_HASH_TYPE mHashType;
};

// A stored -1 looks like a miss through value(key); in_map tells them apart.
class skey_ival_hash final : public ml::Counting<skey_hash> {
 public:
  using Counting::Counting;

 private:
  // A string_view need not end in a null, so its length has to go to the log with it.
  void warnOfAbsentKey(std::string_view key) const override;
};

// In the text that these two read, the first line of a key wins.
class skey_dval_hash final : public ml::WithFallback<skey_hash, double> {
 public:
  using WithFallback::WithFallback;
  int readfile(const char* path, bool keyFirst);
  int readmem(const char* data, unsigned length, bool keyFirst);
};

// As with the counts, in_map is needed to tell a miss from a stored empty string.
class skey_sval_hash final : public ml::WithFallback<skey_hash, std::string> {
 public:
  using WithFallback::WithFallback;
  int readfile(const char* path);
  int readmem(const char* data, unsigned length);
};
