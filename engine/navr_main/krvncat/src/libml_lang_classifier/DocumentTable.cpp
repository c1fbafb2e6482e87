// Floating-point sums depend on their order, and the order of ours is that of a chained hash
// table: bucket by bucket, each chain from its newest element. Counting in such a table is slow,
// so the order is worked out afterwards. m_known is kept so that any two n-grams which share a
// chain stand in it tail first. An insertion then is an append, and one stable sort by bucket gives
// the table's order. N-grams that no language knows only decide when the table would have doubled.
#include "DocumentTable.h"

#include <algorithm>
#include <numeric>

namespace {

// The token tables are seldom in the cache, so their lines are asked for this many n-grams early.
constexpr size_t kLookAhead = 8;

}  // namespace

void DocumentTable::arrange(const NgramWeights& weights, uint32_t buckets) {
  buckets = std::max(buckets, 1U);
  m_known.clear();
  m_total = 0;
  for (size_t i = 0; i < m_counts.size(); ++i) {
    if (i == buckets) {
      splitChains(buckets);
      buckets *= 2;
    }
    if (i + kLookAhead < m_counts.size())
      weights.prefetch(m_counts.entry(i + kLookAhead).key);

    const auto& [text, count] = m_counts.entry(i);
    m_total += count;
    if (const NgramWeights::Ngram* ngram = weights.find(text)) {
      __builtin_prefetch(weights.weightsOf(*ngram).data());
      m_known.push_back({text, count, *ngram});
    }
  }
  sortByBucket(buckets);
}

// When the table doubles, those that move to a new bucket arrive there in reverse order.
void DocumentTable::splitChains(uint32_t buckets) {
  m_spare.resize(m_known.size());
  size_t front = 0;
  size_t back = m_known.size();
  for (const KnownNgram& known : m_known) {
    const bool moves = known.ngram.hash / buckets % 2 != 0;
    back -= moves;
    m_spare[moves ? back : front] = known;
    front += !moves;
  }
  m_known.swap(m_spare);
}

// A counting sort that fills each bucket from its end, and so turns its chain head first.
void DocumentTable::sortByBucket(uint32_t buckets) {
  m_bucketEnds.assign(buckets, 0);
  for (const KnownNgram& known : m_known)
    ++m_bucketEnds[known.ngram.hash % buckets];
  std::partial_sum(m_bucketEnds.begin(), m_bucketEnds.end(), m_bucketEnds.begin());

  m_spare.resize(m_known.size());
  for (const KnownNgram& known : m_known)
    m_spare[--m_bucketEnds[known.ngram.hash % buckets]] = known;
  m_known.swap(m_spare);
}
