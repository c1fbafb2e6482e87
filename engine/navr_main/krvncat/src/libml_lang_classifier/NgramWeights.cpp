/*
 * Builds the inverted table in two passes. addLanguage queues each weight and counts it for its
 * n-gram; seal turns the counts into offsets and puts each weight in its slot, keeping the order
 * in which languages were added.
 */
#include "NgramWeights.h"

#include <utility>

namespace {

constexpr size_t kLongestNgram = 6;  // A word of four letters between its two marks.
constexpr double kAbsentWeight = -1.0;

}  // namespace

void NgramWeights::addLanguage(int language, const skey_dval_hash& tokenTable) {
  for (auto entry = tokenTable.getIterator(); entry.getNext();) {
    const std::string& text = entry.getKey();
    if (text.empty() || text.size() > kLongestNgram || entry.getValue() == kAbsentWeight)
      continue;

    m_unsealed.emplace_back(packText(text), Weight{entry.getValue(), language});
    Ngram& ngram = m_ngrams[packText(text)];
    ngram.hash = ml::fnv1a(text);
    ++ngram.weightCount;
  }
}

void NgramWeights::seal() {
  uint32_t total = 0;
  for (size_t i = 0; i < m_ngrams.size(); ++i) {
    Ngram& ngram = m_ngrams[m_ngrams.entry(i).key];
    ngram.firstWeight = total;
    // The count restarts at zero to serve as the fill position below. Counts of 2 and 3 give
    // offsets 0 and 2.
    total += std::exchange(ngram.weightCount, 0);
  }

  m_weights.resize(total);
  for (const auto& [text, weight] : std::exchange(m_unsealed, {})) {
    Ngram& ngram = m_ngrams[text];
    m_weights[ngram.firstWeight + ngram.weightCount++] = weight;
  }
}
