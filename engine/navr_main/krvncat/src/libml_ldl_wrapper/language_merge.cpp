// The word classifier knows European languages only, and finds something in any bytes. So when
// MERLIX names another group, points are given for every sign that the words' verdict is an
// accident: few known n-grams, or a language that such bytes often resemble.
#include "language_merge.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "merlix_codes.h"
#include "safe_string.h"

namespace {

// Hit counts up to the first bound give two points, up to the second one.
struct HitBounds {
  NgramKind kind;
  int twoPoints;
  int onePoint;
};

// Each row's first bound must stay below its second, as the scoring counts how many of the two a
// hit count does not exceed.
constexpr HitBounds kHitBounds[] = {{kFourLetterWords, 4, 49},
                                    {kThreeLetterWords, 14, 19},
                                    {kTwoLetterWords, 4, 19},
                                    {kTrigrams, 399, 499},
                                    {kBigrams, 149, 199}};

// Verdicts are compared byte for byte, so these names must be spelled just as the classifier
// spells its own.
constexpr std::pair<std::string_view, int> kSuspectVerdicts[] = {
    {"icelandic", 4}, {"swahili", 4},    {"basque", 4},    {"vietnamese", 3}, {"swedish", 3},
    {"danish", 3},    {"norwegian", 3},  {"hungarian", 3}, {"romanian", 3},   {"czech", 3},
    {"croatian", 3},  {"polish", 3},     {"estonian", 3},  {"finnish", 3},    {"catalan", 3},
    {"latvian", 3},   {"lithuanian", 3}, {"turkish", 3},   {"dutch", 2}};

// Fewer points leave the words' verdict standing, more give the answer to MERLIX, and exactly this
// many give neither.
constexpr int kBalancedPoints = 3;

// A count within the first bound passes both tests and so scores two: 300 trigrams give 2 points,
// 450 give 1 and 600 give none. The five kinds add up to 10 at most and a suspect verdict adds up
// to 4, so the total lies between 0 and 14.
int pointsAgainst(const LangDetectResult& words) {
  int points = 0;
  for (const auto& [kind, twoPoints, onePoint] : kHitBounds)
    points += (words.hits[kind] <= twoPoints) + (words.hits[kind] <= onePoint);
  for (const auto& [verdict, verdictPoints] : kSuspectVerdicts) {
    if (verdict == words.verdict)
      points += verdictPoints;
  }
  return points;
}

// The name is borrowed from a constant, the result or the words' result, and has to be copied
// while that still exists.
struct Answer {
  const char* language;
  int flags = 0;
};

// Serves when the words decided nothing. MERLIX's name is then taken only for a group that is not
// western; a western code says too little to name a language.
Answer withoutVerdict(int merlixCode, const LDL_RESULT& result) {
  if (merlixCode == MERLIX_NO_ANSWER)
    return {kUnknownLanguage, LDL_FLAG_NO_ANSWER};
  if (LanguageIsWestern(merlixCode) != 0)
    return {kUnknownLanguage, LDL_FLAG_UNKNOWN_EUROPEAN};
  return {result.merlixLanguage};
}

Answer withVerdict(bool isWestern, const LangDetectResult& words, const LDL_RESULT& result) {
  // Tested before the western case, so a UTF-16 page is marked doubtful there too. The search can
  // be in lower case because setName lowered the encoding's name.
  if (std::strstr(result.encoding, "utf-16"))
    return {words.verdict, LDL_FLAG_DOUBTFUL};
  if (isWestern)
    return {words.verdict};

  const int points = pointsAgainst(words);
  if (points == kBalancedPoints)
    return {kUnknownLanguage, LDL_FLAG_DOUBTFUL};
  // With a stated charset MERLIX's name is "x", so more than three points make "x" the final
  // language.
  return {points > kBalancedPoints ? result.merlixLanguage : words.verdict};
}

}  // namespace

void setName(char (&field)[kLdlNameSize], const char* name) {
  // Cuts the name to 44 bytes, which leaves room for the terminator that lowerCase needs to find.
  field[std::string_view(name).copy(field, kLdlNameSize - 1)] = '\0';
  lowerCase(field);
}

void mergeAnswers(int merlixCode, bool charsetWasStated, const LangDetectResult& words,
                  LDL_RESULT& result) {
  const bool isUncertain = words.nWordsEuro == 0 || strEqual(words.verdict, kVerdictUncertain);
  setName(result.verdict, isUncertain ? kUnknownLanguage : words.verdict);
  setName(result.bestLanguage, words.bestLanguage);
  setName(result.secondLanguage, words.secondLanguage);

  // After a stated charset the page does not count as western, so the words' verdict must pass the
  // points test.
  const bool isWestern = !charsetWasStated && LanguageIsWestern(merlixCode) != 0;
  const Answer answer = isUncertain || strEqual(words.verdict, kVerdictNoText)
                            ? withoutVerdict(merlixCode, result)
                            : withVerdict(isWestern, words, result);
  // The name may lie in this same result, but in merlixLanguage, so the copy does not overlap its
  // source.
  setName(result.language, answer.language);
  result.flags = answer.flags;
}
