// The hash tables with int keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "hashTable_template.h"

// Fits the chained table to int keys: a look-up picks a bucket through ml::hashInteger, then
// compares the ints along its chain.
enum INTEGER_HASH_TYPE : int { INTEGER_HASH_IDENTITY = 0 };

namespace ml {

// An unknown type is logged, and hashes every key to 0.
uint32_t hashInteger(int key, INTEGER_HASH_TYPE type);

}  // namespace ml

template <class Value>
class ikey_hash : public hashTable<int, Value> {
  using Base = hashTable<int, Value>;

 public:
  ikey_hash(unsigned tableSize, float resizeThreshold, INTEGER_HASH_TYPE type)
      : Base(tableSize, resizeThreshold), mHashType(type) {}
  ikey_hash(unsigned tableSize, INTEGER_HASH_TYPE type, TABLE_RESIZE_FACTOR factor)
      : ikey_hash(tableSize, Base::thresholdOf(factor), type) {}

  uint32_t hash(int key) const final { return ml::hashInteger(key, mHashType); }
  bool equals(const typename Base::hashTableElement& element, int key) const final {
    return element.key == key;
  }

  // Valid until the next call.
  const char* getKeyValueAsString(const int& key) final {
    // The longest int, -2147483648, takes 12 bytes with its terminator, so nothing is cut.
    snprintf(mKeyText, sizeof mKeyText, "%d", key);
    return mKeyText;
  }

 private:
  // Must stay fixed once elements are stored: growth reuses their saved hashes, while a look-up
  // computes its own afresh.
  INTEGER_HASH_TYPE mHashType;
  char mKeyText[32] = "";
};

class ikey_ival_hash final : public ml::Counting<ikey_hash> {
 public:
  using Counting::Counting;

 private:
  void warnOfAbsentKey(int key) const override;
};

// Misses through value(key) share one writable string, so a caller must not assign through that
// reference.
class ikey_sval_hash final : public ml::WithFallback<ikey_hash, std::string> {
 public:
  using WithFallback::WithFallback;
};
