#pragma once

#include <span>
#include <vector>

#include "NgramWeights.h"
#include "PackedTextMap.h"

// Counts a document's n-grams of one kind.
class DocumentTable {
 public:
  struct KnownNgram {
    PackedText text;
    uint32_t count;
    NgramWeights::Ngram ngram;
  };

  explicit DocumentTable(int slotBits) : m_counts(slotBits) {}

  void clear() { m_counts.clear(); }
  void add(PackedText text) { ++m_counts[text]; }

  // Finds the n-grams that some language knows, and puts them in the order in which their scores
  // are summed: that of an skey_ival_hash which began with `buckets` buckets and counted them.
  void arrange(const NgramWeights& weights, uint32_t buckets);

  // As last arranged. The total counts the unknown n-grams too.
  std::span<const KnownNgram> known() const { return m_known; }
  uint32_t total() const { return m_total; }

 private:
  void splitChains(uint32_t buckets);
  void sortByBucket(uint32_t buckets);

  PackedTextMap<uint32_t> m_counts;
  uint32_t m_total = 0;

  std::vector<KnownNgram> m_known;
  std::vector<KnownNgram> m_spare;
  std::vector<uint32_t> m_bucketEnds;
};
