/*
 * Turns the scores of one stage into a verdict. The two highest scores are ranked, the spread of
 * the candidates' scores is measured, and each sign of a weak lead adds a doubt. Too many doubts,
 * too few words or no positive score make the stage uncertain. The word count must already be in
 * the result, and the best index written there tells the caller whose children to try next.
 */
#include "stage_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "c_locale.h"

namespace {

constexpr int kMostDoubtsOfWinner = 3;

constexpr std::pair<std::string_view, const char*> kShortNames[] = {
    {"basque", "bas"},      {"catalan", "cat"},       {"danish", "dan"},     {"dutch", "dut"},
    {"english", "eng"},     {"finnish", "fin"},       {"french", "fren"},    {"german", "ger"},
    {"italian", "ital"},    {"malay_indo", "ind"},    {"indonesian", "ind"}, {"norwegian", "nor"},
    {"portuguese", "port"}, {"scandinavian", "scan"}, {"spanish", "span"},   {"swahili", "swah"},
    {"swedish", "swe"},
};

// Serves only the printed guess; a language without an entry gives a blank.
const char* shortName(std::string_view language) {
  for (const auto& [name, abbreviation] : kShortNames) {
    if (name == language)
      return abbreviation;
  }
  return " ";
}

// A place that no language earns stays with language 0, and the ratio of the two is taken with that
// language's score: thresholds were tuned so.
struct Ranking {
  int best = 0;
  int second = 0;
};

Ranking rank(const Stage& stage, int nLanguages) {
  Ranking ranking;
  // Starting from zero means that only a positive score earns a place. On a tie the lower index
  // wins and the other comes second: scores 0, 5, 5 give best 1 and second 2.
  double bestScore = 0;
  double secondScore = 0;
  for (int i = 0; i < nLanguages; ++i) {
    const double score = stage.scores[i];
    if (score > bestScore) {
      ranking.second = std::exchange(ranking.best, i);
      secondScore = std::exchange(bestScore, score);
    } else if (score > secondScore) {
      ranking.second = i;
      secondScore = score;
    }
  }
  return ranking;
}

struct Spread {
  double average = 0;
  double deviation = 0;
  double bestInDeviations = 999;  // How far the best score lies above the average.
  double ratio = 0;               // Of the best score to the second.
};

Spread measureSpread(const Stage& stage, int nLanguages, Ranking ranking) {
  double total = 0;
  double sumOfSquares = 0;
  for (int i = 0; i < nLanguages; ++i) {
    // Languages outside the stage score zero, so they add nothing, and the average is taken over
    // the candidates alone.
    total += stage.scores[i];
    sumOfSquares += stage.scores[i] * stage.scores[i];
  }

  const auto k = static_cast<double>(stage.selected.count());
  Spread spread;
  spread.average = total / k;
  // When the best score is positive and the second is zero, floating-point division gives
  // infinity, which raises no doubt.
  spread.ratio = stage.scores[ranking.best] / stage.scores[ranking.second];
  // With one or two candidates the default of 999 stays, so this measure raises no doubt.
  if (k > 2) {
    // This is the population deviation. Scores 1, 2 and 3 give sqrt((3 * 14 - 36) / 9), about
    // 0.816, and the best lies about 1.22 deviations above the average.
    spread.deviation = std::sqrt((k * sumOfSquares - total * total) / (k * k));
    spread.bestInDeviations = (stage.scores[ranking.best] - spread.average) / spread.deviation;
  }
  return spread;
}

// The bounds are in single precision on purpose.
int countDoubts(const Spread& spread, int nWords) {
  // Fewer than four words give five doubts, which alone rule out a winner. Four words give two,
  // five give one, and six or more none.
  const int fewWords = nWords < 4 ? 5 : std::max(6 - nWords, 0);
  // The bounds are nested, so a ratio of 1.2 counts twice. Five words, an average of 0.009 and a
  // ratio of 1.5 make three doubts, which a winner may still have.
  return fewWords + (spread.average < 0.01F) + (spread.average < 0.008F) + (spread.ratio < 2.0F) +
         (spread.ratio < 1.3F) + (spread.bestInDeviations < 0.025F) +
         (spread.bestInDeviations < 0.02F);
}

void printScores(const Stage& stage, const LanguageData& data, const Spread& spread) {
  const primitives::ScopedCLocale cLocale;
  for (int i = 0; i < data.nLanguages; ++i) {
    if (stage.scores[i] > 0)
      std::printf("score = %7.4f    %s\n", stage.scores[i], data.names[i].data());
  }
  std::printf(" ave=%6.4f   std=%6.4f   nStd=%5.3f    ratSc=%5.3f\n", spread.average,
              spread.deviation, spread.bestInDeviations, spread.ratio);
}

}  // namespace

void judgeStage(const Stage& stage, const LanguageData& data, const LangClassOptions& options,
                LangDetectResult& result) {
  const Ranking ranking = rank(stage, data.nLanguages);
  const Spread spread = measureSpread(stage, data.nLanguages, ranking);
  if (options.printScores)
    printScores(stage, data, spread);

  result.bestIndex = ranking.best;
  if (result.nWords <= 0) {
    result.verdict = kVerdictNoText;
    if (options.printVerdicts)
      std::printf("no text in file  (no language) ");
    return;
  }

  // Both names are set before the decision, so an uncertain result still carries its best guess.
  result.bestLanguage = data.names[ranking.best].data();
  result.secondLanguage = data.names[ranking.second].data();
  if (stage.scores[ranking.best] > 0 && result.nWords >= data.minWords &&
      countDoubts(spread, result.nWords) <= kMostDoubtsOfWinner) {
    result.verdict = result.bestLanguage;
    if (options.printVerdicts)
      std::printf("winner language is %-11s    ", result.verdict);
    return;
  }

  result.verdict = kVerdictUncertain;
  // Makes the next selection look for languages with an unlisted parent instead of this guess's
  // children.
  result.bestIndex = kNoLanguage;
  if (options.printVerdicts)
    std::printf("uncertain best guess is %4s   ", shortName(result.bestLanguage));
}
