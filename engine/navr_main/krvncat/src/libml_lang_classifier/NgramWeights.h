#pragma once

#include <span>
#include <vector>

#include "PackedTextMap.h"
#include "skey_hash.h"

// The token tables of all languages turned inside out, so that one lookup of an n-gram gives its
// weight in every language that knows it.
class NgramWeights {
 public:
  struct Weight {
    double value;
    int language;
  };

  struct Ngram {
    uint32_t hash = 0;  // FNV-1a of its text.
    uint32_t firstWeight = 0;
    uint32_t weightCount = 0;
  };

  // Add the languages in ascending order, then seal once, and only then look up.
  void addLanguage(int language, const skey_dval_hash& tokenTable);
  void seal();

  void prefetch(PackedText text) const { m_ngrams.prefetch(text); }
  const Ngram* find(PackedText text) const { return m_ngrams.find(text); }

  std::span<const Weight> weightsOf(const Ngram& ngram) const {
    return {&m_weights[ngram.firstWeight], ngram.weightCount};
  }

 private:
  PackedTextMap<Ngram> m_ngrams;
  std::vector<Weight> m_weights;  // Those of one n-gram lie together.
  std::vector<std::pair<PackedText, Weight>> m_unsealed;
};
