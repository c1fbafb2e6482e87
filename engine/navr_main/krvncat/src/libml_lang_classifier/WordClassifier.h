#pragma once

#include <string>
#include <string_view>

#include "DocumentTable.h"
#include "LangDetectResult.h"
#include "LanguageData.h"
#include "VectorStr.h"
#include "stage_verdict.h"

// Decides which language a document's words are in, from their character n-grams: first among the
// roots of the family tree, then twice among the children of the winner. It keeps no word, holds
// the scratch memory of one caller at a time, and is bound to no particular data.
class WordClassifier {
 public:
  WordClassifier();

  // Starts a document. The data must outlive its result.
  void begin(const LanguageData& data, const LangClassOptions& options);

  void addWord(std::string_view word) {
    if (m_result.nWordsEuro++ < m_data->wordLimit)
      examine(word);
  }

  int wordCount() const { return m_result.nWordsEuro; }

  LangDetectResult classify();

 private:
  // A language's score is the same in whichever stage it takes part, so all are summed at once.
  struct Tally {
    PerLanguage<double> scores{};
    PerLanguage<PerNgramKind<int>> hits{};

    int totalHits(int language) const;
  };

  void examine(std::string_view word);
  void countNgrams(std::string_view word);

  Stage selectChildrenOf(int parent) const;
  void runStage(Stage& stage, const Tally& tally);

  template <class Observer>
  void scoreTable(int kind, Tally& tally, Observer observe) const;
  void printScoring(const Stage& stage) const;

  const LanguageData* m_data = nullptr;
  LangClassOptions m_options;
  LangDetectResult m_result;
  PerNgramKind<DocumentTable> m_tables;
  std::string m_word;
};

// Classifies a list of words, and lower-cases those that it examines. LANG_E_FAILED without words
// or data.
int classifyLang(LangDetectResult* result, const LanguageData* data, VectorStr* words,
                 const LangClassOptions* options);
