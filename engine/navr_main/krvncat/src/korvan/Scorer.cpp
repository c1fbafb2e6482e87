#include "Scorer.h"

#include <algorithm>
#include <array>
#include <bit>

#include "byte_order.h"

namespace korvan {

namespace {

constexpr double kWeightScale = 10000;

// Weights are subtracted in blocks of a fixed size, which the compiler turns into vector code.
constexpr size_t kBlockSize = 8;

constexpr size_t padToBlocks(size_t count) {
  return (count + kBlockSize - 1) / kBlockSize * kBlockSize;
}

void prefetchWeights(const int16_t* weights, size_t count) {
  constexpr size_t kPerCacheLine = 64 / sizeof *weights;
  for (size_t i = 0; i < count; i += kPerCacheLine)
    __builtin_prefetch(weights + i);
  __builtin_prefetch(weights + count);
}

void subtractWeights(double* sums, const int16_t* weights, size_t count) {
  for (size_t block = 0; block < count; block += kBlockSize) {
    for (size_t i = 0; i < kBlockSize; ++i)
      sums[block + i] -= weights[block + i] / kWeightScale;
  }
}

}  // namespace

Scorer::Scorer(const CS_KORVAN_MODEL& model)
    : m_codes(model.index.codes, model.index.codes + model.categoryCount),
      m_vocabulary({model.index.features + 1, static_cast<size_t>(model.featureCount)}),
      m_stride(padToBlocks(m_codes.size())),
      m_weights((m_vocabulary.size() + 1) * m_stride) {
  // A band of features at a time, so that both sides of the transposition stay in the cache.
  constexpr size_t kBand = 128;
  const size_t rowLength = m_vocabulary.size() + 1;
  for (size_t first = 0; first < rowLength; first += kBand) {
    const size_t last = std::min(first + kBand, rowLength);
    for (size_t category = 0; category < m_codes.size(); ++category) {
      const char* row = model.index.rows[category];
      for (size_t feature = first; feature < last; ++feature) {
        m_weights[feature * m_stride + category] =
            primitives::loadLittle<int16_t>(row + feature * sizeof(int16_t));
      }
    }
  }
}

void Scorer::score(std::span<CS_KORVAN_CALC_ITEM> tokens, bool areSorted,
                   CS_KORVAN_SCORE_ITEM* scores) const {
  // Tokens are taken in byte order, and a feature counts only if its number is the highest so far.
  // With a vocabulary in that same order every feature found passes, so no sort is needed.
  const bool needsSort = !areSorted && !m_vocabulary.isAscending();
  if (needsSort) {
    std::sort(tokens.begin(), tokens.end(),
              [](const auto& a, const auto& b) { return textOf(a) < textOf(b); });
  }
  const bool inByteOrder = areSorted || needsSort;
  const std::span<CS_KORVAN_CALC_ITEM> found = findFeatures(tokens, inByteOrder);

  std::array<double, padToBlocks(kKorvanScoreCount)> sums;
  for (size_t category = 0; category < m_stride; ++category)
    sums[category] = m_weights[category] / kWeightScale;
  if (inByteOrder) {
    // Only rising numbers were kept.
    for (const CS_KORVAN_CALC_ITEM& token : found)
      subtractWeights(sums.data(), weightsOf(token.count), m_stride);
  } else if (m_vocabulary.size() <= kWindowSize) {
    subtractWindow(0, found, sums.data());
  } else {
    orderByWindow(found, windowOf(m_vocabulary.size()));
    for (size_t start = 0, end = 0; start < found.size(); start = end) {
      const uint32_t window = windowOf(found[start].count);
      while (end < found.size() && windowOf(found[end].count) == window)
        ++end;
      subtractWindow(window, found.subspan(start, end - start), sums.data());
    }
  }
  for (size_t category = 0; category < m_codes.size(); ++category)
    scores[category] = {static_cast<int>(category), sums[category]};
}

std::span<CS_KORVAN_CALC_ITEM> Scorer::findFeatures(std::span<CS_KORVAN_CALC_ITEM> tokens,
                                                    bool onlyRising) const {
  size_t found = 0;
  uint32_t floor = 0;
  Vocabulary::Numbers numbers;
  for (size_t start = 0; start < tokens.size(); start += Vocabulary::kBatchSize) {
    const auto batch =
        tokens.subspan(start, std::min(tokens.size() - start, Vocabulary::kBatchSize));
    // A batch is looked up whole before a count is written, and only counts of tokens up to it are.
    for (const uint32_t feature : m_vocabulary.find(batch, numbers)) {
      if (feature <= floor)
        continue;
      tokens[found++].count = feature;
      prefetchWeights(weightsOf(feature), m_stride);
      if (onlyRising)
        floor = feature;
    }
  }
  return tokens.first(found);
}

inline void Scorer::subtractWindow(uint32_t window, std::span<const CS_KORVAN_CALC_ITEM> found,
                                   double* sums) const {
  const uint32_t first = window * kWindowSize + 1;
  // None for an empty vocabulary.
  const uint32_t words =
      std::min(kWindowWords, (m_vocabulary.size() - first + kBitsPerWord) / kBitsPerWord);
  std::array<uint32_t, kWindowWords> bitmap;
  std::fill_n(bitmap.begin(), words, 0);
  for (const CS_KORVAN_CALC_ITEM& token : found) {
    const uint32_t offset = token.count - first;
    bitmap[offset / kBitsPerWord] |= 1U << (offset % kBitsPerWord);
  }
  for (uint32_t word = 0; word < words; ++word) {
    for (uint32_t bits = bitmap[word]; bits != 0; bits &= bits - 1) {
      const uint32_t feature = first + word * kBitsPerWord + std::countr_zero(bits);
      subtractWeights(sums, weightsOf(feature), m_stride);
    }
  }
}

}  // namespace korvan
