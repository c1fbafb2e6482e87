/*
 * Checks how mergeAnswers() settles on one language from MERLIX's code and the word classifier's
 * verdict. Where the two differ, the n-gram hits help decide which one is believed. merge()
 * prepares the result, which carries MERLIX's names in and the final language and flags out.
 */
#include "language_merge.h"

#include <gtest/gtest.h>

#include "merlix_codes.h"

namespace {

// Unigrams, bigrams, trigrams, and words of two, three and four letters.
constexpr PerNgramKind<int> kPlentyOfHits = {0, 200, 500, 20, 20, 50};

LDL_RESULT merge(int merlixCode, const char* verdict, const PerNgramKind<int>& hits,
                 const char* encoding = "UTF-8") {
  LDL_RESULT result{};
  // mergeAnswers() gets the encoding only through the result, so the names must be in place before
  // the call.
  setName(result.merlixLanguage, GetLanguageShortName(merlixCode));
  setName(result.encoding, encoding);
  mergeAnswers(merlixCode, false, {.verdict = verdict, .nWordsEuro = 1, .hits = hits}, result);
  return result;
}

TEST(LanguageMerge, WeighsTheVerdictAgainstMerlix) {
  // Against Thai, the same hits let "dutch" win, make "polish" unknown and leave "icelandic"
  // beaten.
  const struct {
    int merlixCode;
    const char* verdict;
    PerNgramKind<int> hits;
    const char* language;
    int flags;
  } cases[] = {
      {MERLIX_EUROPEAN, "Icelandic", {}, "icelandic", 0},
      {MERLIX_NO_ANSWER, "english", {}, "english", 0},
      {MERLIX_EUROPEAN, "uncertain", kPlentyOfHits, "unknown", 128},
      {MERLIX_NO_ANSWER, "notext", {}, "unknown", 2},
      {MERLIX_THAI, "uncertain", kPlentyOfHits, "thai", 0},
      {MERLIX_THAI, "dutch", kPlentyOfHits, "dutch", 0},
      {MERLIX_THAI, "polish", kPlentyOfHits, "unknown", 4},
      {MERLIX_THAI, "icelandic", kPlentyOfHits, "thai", 0},
  };
  for (const auto& c : cases) {
    const LDL_RESULT result = merge(c.merlixCode, c.verdict, c.hits);
    EXPECT_STREQ(result.language, c.language) << c.merlixCode << ' ' << c.verdict;
    EXPECT_EQ(result.flags, c.flags) << c.merlixCode << ' ' << c.verdict;
  }
}

// "dutch" brings two points, so one more balances the evidence and two more tip it.
TEST(LanguageMerge, GivesPointsAtEachBound) {
  const int firstBounds[] = {0, 149, 399, 4, 14, 4};
  for (int kind = kBigrams; kind < kNgramKindCount; ++kind) {
    // For bigrams, counts of 199 and 150 bring one point each and leave the balance at unknown;
    // 149 brings two and lets Greek win.
    const std::pair<int, const char*> cases[] = {{kPlentyOfHits[kind] - 1, "unknown"},
                                                 {firstBounds[kind] + 1, "unknown"},
                                                 {firstBounds[kind], "greek"}};
    for (const auto& [count, language] : cases) {
      PerNgramKind<int> hits = kPlentyOfHits;
      hits[kind] = count;
      EXPECT_STREQ(merge(MERLIX_GREEK, "dutch", hits).language, language) << kind << ' ' << count;
    }
  }
}

TEST(LanguageMerge, TrustsTheVerdictOverUtf16) {
  // The hits are all zero here, and the verdict still wins.
  const LDL_RESULT result = merge(MERLIX_KOREAN, "basque", {}, "UTF-16LE");
  EXPECT_STREQ(result.language, "basque");
  EXPECT_EQ(result.flags, 4);
}

}  // namespace
