/*
 * Counts the n-grams of a document's accepted words in six tables, sums each language's score over
 * them, and descends the family tree stage by stage. begin must come before the first word and
 * classify after the last. The tally is computed once and only read by the stages. Each stage that
 * runs overwrites the verdict in m_result, and the best index it leaves there selects the next
 * candidates.
 */
#include "WordClassifier.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "byte_order.h"
#include "c_locale.h"
#include "ml_log.h"
#include "safe_string.h"
#include "word_filter.h"

namespace {

constexpr PackedText kWordEdge = '_';

// Scores depend on these being in single precision.
constexpr PerNgramKind<float> kTableWeights = {0.095F, 1.0F, 1.0F, 0.019F, 0.02F, 0.023F};
constexpr float kMostHitsBonus = 1.01F;

// The table that takes a whole word, by the word's length.
constexpr NgramKind kWholeWordTables[] = {kTrigrams, kTwoLetterWords, kThreeLetterWords,
                                          kFourLetterWords};

int refuse(const LangClassOptions& options, const char* logLine, const char* printedLine) {
  ML_LOG("%s", logLine);
  if (options.printArgumentErrors)
    std::puts(printedLine);
  return LANG_E_FAILED;
}

}  // namespace

// An ordinary page leaves these tables mostly empty, so that few n-grams collide.
WordClassifier::WordClassifier()
    : m_tables{DocumentTable(9), DocumentTable(12), DocumentTable(13),
               DocumentTable(8), DocumentTable(9),  DocumentTable(9)} {}

void WordClassifier::begin(const LanguageData& data, const LangClassOptions& options) {
  m_data = &data;
  m_options = options;
  m_result = {};
  for (DocumentTable& table : m_tables)
    table.clear();
}

void WordClassifier::examine(std::string_view word) {
  if (word.size() > kLongestWord)
    return;

  m_word = word;
  // Lowered before the tests because the address endings are compared in lower case. Only the copy
  // changes, not the caller's text.
  lowerCase(m_word.data());
  if (!isNaturalWord(m_word) || m_data->stopWords.in_map(m_word))
    return;

  ++m_result.nWords;
  if (m_options.printTokens)
    std::printf("%s \n", m_word.c_str());
  countNgrams(m_word);
}

void WordClassifier::countNgrams(std::string_view word) {
  if (word.size() <= std::size(kWholeWordTables)) {
    // The first byte is the lowest, so "is" becomes "_is_" with its closing mark shifted by 24
    // bits. A one-letter word such as "a" becomes "_a_", three bytes long, and so belongs with the
    // trigrams. The word is never empty here, since isNaturalWord demands a vowel.
    m_tables[kWholeWordTables[word.size() - 1]].add(kWordEdge | packText(word) << 8 |
                                                    kWordEdge << 8 * (word.size() + 1));
  }
  if (word.size() < 3) {
    for (const unsigned char byte : word)
      m_tables[kUnigrams].add(byte);
    return;
  }

  // The last three bytes seen, so that the last two and the last one are a shift away.
  PackedText recent = kWordEdge << 16;
  // For "the" this adds the bigrams "_t", "th" and "he" and the trigrams "_th" and "the"; the
  // lines after the loop add "e_" and "he_". At the first letter the lowest byte is still zero, so
  // there is no trigram yet.
  for (size_t i = 0; i < word.size(); ++i) {
    recent = recent >> 8 | PackedText{static_cast<unsigned char>(word[i])} << 16;
    m_tables[kUnigrams].add(recent >> 16);
    m_tables[kBigrams].add(recent >> 8);
    if (i > 0)
      m_tables[kTrigrams].add(recent);
  }
  recent = recent >> 8 | kWordEdge << 16;
  m_tables[kBigrams].add(recent >> 8);
  m_tables[kTrigrams].add(recent);
}

LangDetectResult WordClassifier::classify() {
  // Rejected words count here too. The number is only the starting bucket count for arrange, but
  // it affects the order of the sums and so their last digits.
  const int examined = std::min(m_result.nWordsEuro, m_data->wordLimit);
  Tally tally;
  for (int kind = 0; kind < kNgramKindCount; ++kind) {
    m_tables[kind].arrange(m_data->tokenTables, examined);
    scoreTable(kind, tally, [](auto&&...) {});
  }

  Stage stage = selectChildrenOf(kRootOfTree);
  runStage(stage, tally);
  // A winner with fewer than two children is not refined, and the verdict of the earlier stage
  // stands.
  for (int generation = 0; generation < 2; ++generation) {
    stage = selectChildrenOf(m_result.bestIndex);
    if (stage.selected.count() > 1)
      runStage(stage, tally);
  }
  return m_result;
}

// After an uncertain stage, the children are the languages whose parent is not listed.
Stage WordClassifier::selectChildrenOf(int parent) const {
  Stage stage;
  for (int i = 0; i < m_data->nLanguages; ++i)
    stage.selected[i] = m_data->parents[i] == parent;
  return stage;
}

void WordClassifier::runStage(Stage& stage, const Tally& tally) {
  if (m_options.printTokens)
    printScoring(stage);

  m_result.hits = {};
  // The comparison is strict, so a tie goes to the lower index. With four candidates the leader's
  // score is multiplied by 1.01 four times, about 1.041 in all. Without candidates the bonus loop
  // does not run, so this index is never used while negative.
  int leader = kNoLanguage;
  for (int i = 0; i < m_data->nLanguages; ++i) {
    if (!stage.selected[i])
      continue;
    // Only candidates get a score; judgeStage relies on the others staying zero.
    stage.scores[i] = tally.scores[i];
    for (int kind = 0; kind < kNgramKindCount; ++kind)
      m_result.hits[kind] = std::max(m_result.hits[kind], tally.hits[i][kind]);
    if (leader == kNoLanguage || tally.totalHits(i) > tally.totalHits(leader))
      leader = i;
  }

  // The language with the most hits gets the bonus once for each that takes part.
  for (size_t n = stage.selected.count(); n > 0; --n)
    stage.scores[leader] *= kMostHitsBonus;
  judgeStage(stage, *m_data, m_options, m_result);
}

// Calls `observe(n-gram, its share of the table, weight)` after each term of the sums.
template <class Observer>
void WordClassifier::scoreTable(int kind, Tally& tally, Observer observe) const {
  const DocumentTable& table = m_tables[kind];
  for (const DocumentTable::KnownNgram& known : table.known()) {
    // An n-gram seen 3 times in a table of 60 has a share of 0.05. The total cannot be zero here,
    // since each known n-gram was counted into it.
    const double share = static_cast<double>(known.count) / table.total();
    for (const NgramWeights::Weight& weight : m_data->tokenTables.weightsOf(known.ngram)) {
      // Each term is rounded to single precision before it joins the double sum. Moving the cast
      // would change the scores.
      tally.scores[weight.language] +=
          static_cast<float>(share * weight.value * kTableWeights[kind]);
      ++tally.hits[weight.language][kind];
      observe(known, share, weight);
    }
  }
}

// Scores the tables again into a tally of its own, so that running totals can be shown without
// disturbing the one that decides.
void WordClassifier::printScoring(const Stage& stage) const {
  const primitives::ScopedCLocale cLocale;
  Tally tally;
  const auto printTerm = [&](const DocumentTable::KnownNgram& known, double share,
                             const NgramWeights::Weight& weight) {
    const int language = weight.language;
    if (!stage.selected[language])
      return;

    // A known n-gram has at most six bytes, so the zero bytes above it end the string.
    char text[sizeof(PackedText)];
    primitives::storeLittle<PackedText>(text, known.text);
    std::printf("%-5s counts=%3d P=%f ", text, static_cast<int>(known.count), share);
    std::printf("lng=%2d  tfidf=%f  P*P=%f  so far: nTok[%2d]=%3d  sc[%2d]=%f     %-s\n", language,
                weight.value, share * weight.value, language, tally.totalHits(language), language,
                tally.scores[language], m_data->names[language].data());
  };

  for (int kind = 0; kind < kNgramKindCount; ++kind) {
    scoreTable(kind, tally, printTerm);
    std::putchar('\n');
  }
}

int WordClassifier::Tally::totalHits(int language) const {
  return std::accumulate(hits[language].begin(), hits[language].end(), 0);
}

int classifyLang(LangDetectResult* result, const LanguageData* data, VectorStr* words,
                 const LangClassOptions* options) {
  // A refusal leaves `*result` unwritten, but reads `*options`, which must therefore be valid even
  // then.
  if (!words)
    return refuse(*options, "tokensThisFile == NULL\n",
                  "can't get language for this file because tokensThisFile is NULL");
  if (!data)
    return refuse(*options, "langData == NULL\n",
                  "can't get language for this file because langData is NULL");

  WordClassifier classifier;
  classifier.begin(*data, *options);
  for (int i = 0; i < words->length(); ++i) {
    classifier.addWord(words->value(i));
    // Lowered after addWord, under the same limit, so the words beyond it keep their case.
    if (i < data->wordLimit)
      lowerCase(words->value(i));
  }
  *result = classifier.classify();
  return LANG_OK;
}
