// A chained hash table.
//
// Its order of iteration is part of the language data's format: languages are numbered, and scores
// summed, in that order. So the hash functions, the choice of bucket, insertion at the head of a
// chain and the way that growth splits a chain are all fixed.
//
// Any number of threads may look up and iterate while nobody changes the table. An operation that
// throws std::bad_alloc leaves the table as it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "hashTableBase.h"
#include "ml_arithmetic.h"

template <class Key, class Value>
class hashTable : public hashTableBase {
 public:
  // A look-up takes any text as it is, without making a string of it.
  using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  struct hashTableElement {
    Key key;
    Value value;
    uint32_t hash;  // Before the modulo, so that growth need not hash again.
    hashTableElement* next;
  };

  class Iter;

  hashTable(const hashTable&) = delete;
  hashTable& operator=(const hashTable&) = delete;
  ~hashTable() override { hashTable::delete_all_elements(); }

  unsigned tableSize() const final { return static_cast<unsigned>(mHashTable.size()); }
  unsigned numElements() const final { return mNumElements; }
  unsigned maxElementsPerBucket() final { return statistics().mMaxElementsPerBucket; }

  // Valid until the table changes.
  const char* getBucketCounts() final {
    if (statistics().mStatsText.empty())
      mStats.mStatsText = describe(mStats, mOriginalTableSize);
    return mStats.mStatsText.c_str();
  }

  virtual uint32_t hash(KeyView key) const = 0;
  virtual bool equals(const hashTableElement& element, KeyView key) const = 0;

  // False for a key that is present, whose value stays.
  virtual bool insert(KeyView key, const Value& value) { return !findOrAdd(key, value); }

  virtual void delete_key(KeyView key) {
    hashTableElement* element = findElement(key, hash(key));
    if (!element)
      return;

    hashTableElement** link = &mHashTable[bucketOf(element->hash)];
    while (*link != element)
      link = &(*link)->next;
    destroy(*link);
    mSmallestHashBucket = firstUsedBucket(mSmallestHashBucket);
  }

  // Gives the number of elements. The buckets stay.
  virtual unsigned delete_all_elements() {
    const unsigned count = mNumElements;
    for (; mSmallestHashBucket < tableSize(); ++mSmallestHashBucket) {
      while (mHashTable[mSmallestHashBucket])
        destroy(mHashTable[mSmallestHashBucket]);
    }
    return count;
  }

  // False for a key that is absent, which is not added.
  virtual bool reset_value(KeyView key, const Value& value) {
    Value* stored = find(key);
    if (stored)
      *stored = value;
    return stored != nullptr;
  }

  virtual const char* getKeyValueAsString(const Key&) { return "not implemented by subclass"; }

  virtual Value& returnBogusValueIfNotFound(KeyView key) {
    throw KeyNotFoundException(getKeyValueAsString(Key(key)));
  }

  virtual Value& value(KeyView key) {
    Value* stored = find(key);
    return stored ? *stored : returnBogusValueIfNotFound(key);
  }

  virtual Value& value(KeyView key, Value& fallback) {
    Value* stored = find(key);
    return stored ? *stored : fallback;
  }

  Value value(KeyView key, const Value& fallback) const {
    const Value* stored = find(key);
    return stored ? *stored : fallback;
  }

  virtual bool in_map(KeyView key) const { return find(key) != nullptr; }

  Iter getIterator() const { return Iter(*this); }

 protected:
  // A table grows when it would hold more than `resizeThreshold` elements a bucket; never for 0.
  hashTable(unsigned tableSize, float resizeThreshold)
      : mResizeThreshold(resizeThreshold),
        mOriginalTableSize(tableSize),
        mSmallestHashBucket(tableSize),
        mHashTable(tableSize) {}

  Value* find(KeyView key) const {
    hashTableElement* element = findElement(key, hash(key));
    return element ? &element->value : nullptr;
  }

  // The stored value, or null after adding the key with `initial`.
  Value* findOrAdd(KeyView key, const Value& initial) {
    const uint32_t keyHash = hash(key);
    if (hashTableElement* present = findElement(key, keyHash))
      return &present->value;

    std::unique_ptr<hashTableElement> element(
        new hashTableElement{Key(key), initial, keyHash, nullptr});
    if (isFull())
      grow();
    pushFront(element.release());
    ++mNumElements;
    mStatsDirty = true;
    return nullptr;
  }

 private:
  unsigned bucketOf(uint32_t keyHash) const { return keyHash % tableSize(); }

  // tableSize() when there is none.
  unsigned firstUsedBucket(unsigned from) const {
    while (from < tableSize() && !mHashTable[from])
      ++from;
    return from;
  }

  hashTableElement* findElement(KeyView key, uint32_t keyHash) const {
    hashTableElement* element = mHashTable.empty() ? nullptr : mHashTable[bucketOf(keyHash)];
    while (element && !(element->hash == keyHash && equals(*element, key)))
      element = element->next;
    return element;
  }

  void pushFront(hashTableElement* element) {
    const unsigned bucket = bucketOf(element->hash);
    element->next = std::exchange(mHashTable[bucket], element);
    mSmallestHashBucket = std::min(mSmallestHashBucket, bucket);
  }

  void destroy(hashTableElement*& link) {
    delete std::exchange(link, link->next);
    --mNumElements;
    mStatsDirty = true;
  }

  bool isFull() const {
    const double limit = static_cast<double>(mResizeThreshold) * tableSize();
    return mHashTable.empty() || (mResizeThreshold != 0 && mNumElements + 1 > limit);
  }

  // Elements that keep their bucket keep their order; those that move arrive in reverse.
  void grow() {
    const unsigned oldSize = tableSize();
    mHashTable.resize(std::max<size_t>(2 * mHashTable.size(), 1));
    for (unsigned bucket = mSmallestHashBucket; bucket < oldSize; ++bucket) {
      for (hashTableElement** link = &mHashTable[bucket]; *link;) {
        if (bucketOf((*link)->hash) == bucket)
          link = &(*link)->next;
        else
          pushFront(std::exchange(*link, (*link)->next));
      }
    }
    mSmallestHashBucket = firstUsedBucket(mSmallestHashBucket);
  }

  const ChainStatistics& statistics() {
    if (!std::exchange(mStatsDirty, false))
      return mStats;

    mStats = {};
    for (unsigned bucket = mSmallestHashBucket; bucket < tableSize(); ++bucket) {
      unsigned length = 0;
      for (const hashTableElement* element = mHashTable[bucket]; element; element = element->next)
        ++length;
      mStats.countChain(length);
    }
    return mStats;
  }

  float mResizeThreshold;
  unsigned mOriginalTableSize;
  unsigned mSmallestHashBucket;  // The first bucket in use; tableSize() in an empty table.
  unsigned mNumElements = 0;
  std::vector<hashTableElement*> mHashTable;  // The chains, which the table owns.
  ChainStatistics mStats;
  bool mStatsDirty = true;
};

// Walks the buckets upwards, and each chain from its head. The table must not change meanwhile;
// one that does may be walked wrongly, but never beyond its last bucket.
template <class Key, class Value>
class hashTable<Key, Value>::Iter {
 public:
  explicit Iter(const hashTable& table) : m_table(&table) {}

  bool getNext() {
    if (m_elementCount == m_table->mNumElements)
      return false;

    if (m_current && m_current->next) {
      m_current = m_current->next;
    } else {
      m_bucket = m_table->firstUsedBucket(m_current ? m_bucket + 1 : m_table->mSmallestHashBucket);
      if (m_bucket >= m_table->tableSize()) {
        m_current = nullptr;
        m_elementCount = m_table->mNumElements;
        return false;
      }
      m_current = m_table->mHashTable[m_bucket];
    }
    ++m_elementCount;
    return true;
  }

  // Before the first step these take it themselves, and throw EmptyTableException if they cannot.
  const Key& getKey() { return current().key; }
  Value& getValue() { return current().value; }

 private:
  hashTableElement& current() {
    if (!m_current && !getNext())
      throw EmptyTableException();
    return *m_current;
  }

  const hashTable* m_table;
  hashTableElement* m_current = nullptr;
  unsigned m_elementCount = 0;
  unsigned m_bucket = 0;
};

namespace ml {

// Makes a table answer for an absent key, instead of throwing, with one value that all the tables
// of its class share: -1, or an empty string.
template <template <class> class Table, class Value>
class WithFallback : public Table<Value> {
 public:
  using Table<Value>::Table;

  Value& returnBogusValueIfNotFound(typename Table<Value>::KeyView) override {
    static Value shared = initialFallback();
    return shared;
  }

 private:
  static constexpr Value initialFallback() {
    if constexpr (std::is_arithmetic_v<Value>)
      return -1;
    else
      return {};
  }
};

// A table of counts.
template <template <class> class Table>
class Counting : public WithFallback<Table, int> {
 public:
  using WithFallback<Table, int>::WithFallback;
  using KeyView = typename Table<int>::KeyView;

  // An absent key is only logged.
  void addto(KeyView key, int amount) {
    if (int* count = this->find(key))
      *count = wrappingSum(*count, amount);
    else
      warnOfAbsentKey(key);
  }

  // An absent key is added with `initial`.
  void addto(KeyView key, int amount, int initial) {
    if (int* count = this->findOrAdd(key, initial))
      *count = wrappingSum(*count, amount);
  }

  int sumValues() const {
    int sum = 0;
    for (auto each = this->getIterator(); each.getNext();)
      sum = wrappingSum(sum, each.getValue());
    return sum;
  }

 private:
  virtual void warnOfAbsentKey(KeyView key) const = 0;
};

}  // namespace ml
