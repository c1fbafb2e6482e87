// A model in the form that scoring needs, with no tie to the bytes it was made from.
//
// A model file has one row of weights to a category, but a page needs all the weights of a few
// features, so here a feature's weights lie side by side. Rounding makes a score depend on the
// order of its subtractions, which is that of the feature numbers: the features found are marked in
// a bitmap, which gives them back in that order and once each, without a sort.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Vocabulary.h"
#include "cs_korvan.h"

namespace korvan {

class Scorer {
 public:
  // From a model whose codes, features and rows are mapped.
  explicit Scorer(const CS_KORVAN_MODEL& model);

  const CATEGORY_CODE* codes() const { return m_codes.data(); }

  // The number of words in the bitmap that score() works in.
  size_t bitmapSize() const { return m_vocabulary.size() / kBitsPerWord + 1; }

  // Fills one entry of `scores` for each category, by index; there must be no more than
  // kKorvanScoreCount. May reorder the tokens, unless they count as sorted already.
  void score(std::span<CS_KORVAN_CALC_ITEM> tokens, bool areSorted, std::span<uint32_t> bitmap,
             CS_KORVAN_SCORE_ITEM* scores) const;

 private:
  static constexpr uint32_t kBitsPerWord = 32;

  const int16_t* weightsOf(uint32_t feature) const { return m_weights.data() + feature * m_stride; }

  void markFeatures(std::span<const CS_KORVAN_CALC_ITEM> tokens, bool onlyRising,
                    std::span<uint32_t> bitmap) const;

  std::vector<CATEGORY_CODE> m_codes;
  Vocabulary m_vocabulary;
  size_t m_stride;                 // The number of categories, padded to whole blocks.
  std::vector<int16_t> m_weights;  // The biases, then the weights of each feature.
};

}  // namespace korvan
