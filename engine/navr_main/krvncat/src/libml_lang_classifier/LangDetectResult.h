#pragma once

#include <array>

#include "LanguageData.h"

// The tables in which a document's n-grams are counted, in the order in which they are scored.
enum NgramKind {
  kUnigrams,
  kBigrams,
  kTrigrams,
  kTwoLetterWords,
  kThreeLetterWords,
  kFourLetterWords,
  kNgramKindCount,
};

template <class T>
using PerNgramKind = std::array<T, kNgramKindCount>;

inline constexpr char kVerdictNoText[] = "notext";
inline constexpr char kVerdictUncertain[] = "uncertain";

// What the last stage that scored has found. The names point into the data, or are literals.
struct LangDetectResult {
  const char* verdict = "";  // A language, kVerdictUncertain or kVerdictNoText.
  const char* bestLanguage = "";
  const char* secondLanguage = "";
  int bestIndex = 0;   // kNoLanguage after an uncertain stage.
  int nWordsEuro = 0;  // The words handed in.
  int nWords = 0;      // Those of them that were examined and accepted.

  // The most distinct n-grams of the document that any one of the stage's languages knew.
  PerNgramKind<int> hits{};
};

// What to print on standard output.
struct LangClassOptions {
  bool printArgumentErrors = false;
  bool printVerdicts = false;
  bool printTokens = false;
  bool printScores = false;
};
