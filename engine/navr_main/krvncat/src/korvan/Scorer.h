// A model in the form that scoring needs, with no tie to the bytes it was made from.
//
// A model file has one row of weights to a category, but a page needs all the weights of a few
// features, so here a feature's weights lie side by side. Rounding makes a score depend on the
// order of its subtractions, which is that of the feature numbers. Tokens taken in byte order give
// the features in that order already. Otherwise the features found are marked in a bitmap, which
// gives them back in that order and once each, without a sort; it lies on the stack and covers a
// window of feature numbers at a time (feature_windows.h). So scoring needs no memory but the
// tokens' own: a feature's number is kept in its token's count, which plays no part in a score.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Vocabulary.h"
#include "cs_korvan.h"
#include "feature_windows.h"

namespace korvan {

class Scorer {
 public:
  // From a model whose codes, features and rows are mapped.
  explicit Scorer(const CS_KORVAN_MODEL& model);

  const CATEGORY_CODE* codes() const { return m_codes.data(); }

  // Fills one entry of `scores` for each category, by index; there must be no more than
  // kKorvanScoreCount. May reorder the tokens, unless they count as sorted already, and overwrites
  // their counts and lengths.
  void score(std::span<CS_KORVAN_CALC_ITEM> tokens, bool areSorted,
             CS_KORVAN_SCORE_ITEM* scores) const;

 private:
  static constexpr uint32_t kBitsPerWord = 32;

  static constexpr uint32_t kWindowWords = kWindowSize / kBitsPerWord;

  const int16_t* weightsOf(uint32_t feature) const { return m_weights.data() + feature * m_stride; }

  // Leaves the number of each feature that counts in the count of one of the first tokens, and
  // gives those tokens.
  std::span<CS_KORVAN_CALC_ITEM> findFeatures(std::span<CS_KORVAN_CALC_ITEM> tokens,
                                              bool onlyRising) const;

  // Subtracts the weights of the features in the counts of `found`, all in `window`, once each and
  // in ascending order. Always inlined: a call would make the usual vocabulary, of one window, cost
  // more than a bitmap kept in score() itself.
  [[gnu::always_inline]] void subtractWindow(uint32_t window,
                                             std::span<const CS_KORVAN_CALC_ITEM> found,
                                             double* sums) const;

  std::vector<CATEGORY_CODE> m_codes;
  Vocabulary m_vocabulary;
  size_t m_stride;                 // The number of categories, padded to whole blocks.
  std::vector<int16_t> m_weights;  // The biases, then the weights of each feature.
};

}  // namespace korvan
