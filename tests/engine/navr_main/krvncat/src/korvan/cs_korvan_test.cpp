/*
 * Tests load a pattern from memory or a file, score a text against it and compare the ranked
 * scores with values worked out apart from the library. A score starts as the category's bias and
 * loses the weights of the vocabulary features taken from the lines of the text, both stored in
 * ten-thousandths. The fixture owns one model and one score array: load() must succeed before
 * score() can fill the array, which scoreOf() then reads. Rounding depends on the order of
 * subtraction, so the larger tests demand exact doubles, the random one against
 * scoresByDefinition(), a plain restatement of the rule.
 */
#include "cs_korvan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cs_error_log.h"
#include "owners.h"
#include "test_files.h"
#include "test_model.h"

using namespace std::string_literals;

namespace {

using BufferOwner = primitives::Owner<CS_KORVAN_CALC_BUFFER, CS_KORVAN_releaseCalcBuffer>;

// The features have 17 bytes together, so the rows are unaligned.
const test::Model kModel = {
    {"ant", "bee", "bee\xC3\xA9", "ox"},
    {{65, {10000, 1, 20, 300, 4000}}, {11, {5000, -12345, 0, 0, 0}}, {200, {0, 0, 0, 0, 0}}}};

class Korvan : public testing::Test {
 protected:
  ~Korvan() override { CS_KORVAN_freePattern(&m_model); }

  // Frees the previous pattern first, so that a test can load several models into the same record
  // without leaking. The first call gets the zeroed record from m_model{}.
  int load(const std::string& file) {
    CS_KORVAN_freePattern(&m_model);
    return CS_KORVAN_loadPatternFromMem(&m_model, file.data(), file.size());
  }

  int score(std::string_view text, int mode = 0, CS_KORVAN_CALC_BUFFER* buffer = nullptr) {
    return CS_KORVAN_calcScores(&m_model, text.data(), text.size(), mode, buffer, m_scores);
  }

  // Finds the score by category index, wherever ranking put it; the index must be present. Unused
  // entries also carry index 0, but they stand behind the ranked ones, so the first match for 0 is
  // the real score.
  double scoreOf(int index) const {
    return std::find_if(m_scores, std::end(m_scores),
                        [&](const auto& item) { return item.categoryIndex == index; })
        ->score;
  }

  CS_KORVAN_MODEL m_model{};
  CS_KORVAN_SCORE_ITEM m_scores[kKorvanScoreCount];
};

TEST_F(Korvan, RanksCategoriesByBiasMinusWeights) {
  ASSERT_EQ(load(kModel.file()), 0);
  // Sevens in every entry show up as wrong if scoring leaves an unused entry untouched.
  std::fill_n(m_scores, kKorvanScoreCount, CS_KORVAN_SCORE_ITEM{7, 7});
  ASSERT_EQ(score("ant\n"), 0);

  // The text holds only feature 1, ant. Category 1 has a negative weight for it and so gains
  // 1.2345, which puts it ahead of category 0. Ranks from 3 on share the last pair, the zero
  // filling.
  const std::pair<int, double> expected[] = {{1, 0.5 + 1.2345}, {0, 1 - 0.0001}, {2, 0}, {0, 0}};
  for (int rank = 0; rank < kKorvanScoreCount; ++rank) {
    EXPECT_EQ(std::pair(m_scores[rank].categoryIndex, m_scores[rank].score),
              expected[std::min(rank, 3)]);
  }
}

TEST_F(Korvan, CutsTheTextAsTheModeSays) {
  // All scores are those of category 0, with bias 1: ox costs 0.4, ant 0.0001 and bee 0.002.
  // Repeated lines count once, and be and bees match nothing, as only whole lines do. A NUL cuts
  // the text only in a last line without a line end: the fourth case loses bee, while in the fifth
  // the NUL is part of an unknown token and ox still counts.
  const struct {
    std::string text;
    // Without the counts mode, ox with its tab and 3 is one unknown token. With it the tab and the
    // rest are cut off, which gives 1 - 0.4 - 0.0001 - 0.002 = 0.5979. The sorted mode takes the
    // lines as they come: after bee, number 2, ant with number 1 is passed over, which leaves
    // 0.598.
    int mode;
    double score;
  } cases[] = {
      {"", 0, 1},
      {"ox", 0, 0.6},
      {"ox\n\nant\nox\nbe\nbees\nox\n", 0, 0.5999},
      {"ant\nox\0bee"s, 0, 0.5999},
      {"ant\0\nox"s, 0, 0.6},
      {"ox\t3\nant", 0, 0.9999},
      {"ox\t3\nant\nbee\t\n\t2", CS_KORVAN_MODE_COUNTS, 0.5979},
      {"bee\nant\nbee\nox", CS_KORVAN_MODE_SORTED, 0.598},
  };
  ASSERT_EQ(load(kModel.file()), 0);
  for (const auto& c : cases) {
    ASSERT_EQ(score(c.text, c.mode), 0);
    EXPECT_NEAR(scoreOf(0), c.score, 1e-12) << c.text;
  }
}

TEST_F(Korvan, TakesOnlyRisingFeaturesOfAnIrregularVocabulary) {
  // In byte order the tokens give the numbers 2, 4 and 1.
  ASSERT_EQ(load(test::Model{{"c", "a", "b", "b"}, {{1, {0, 1, 20, 300, 4000}}}}.file()), 0);
  // The lines are put in the order a, b, c. The number of a is 2 and b takes the higher of its
  // two, 4, so 0.002 and 0.4 are subtracted. The number of c is 1, below the last one taken, so c
  // is skipped.
  ASSERT_EQ(score("c\nb\na"), 0);
  EXPECT_NEAR(scoreOf(0), -0.402, 1e-12);
}

// Each floating-point subtraction rounds, so the exact comparison at the end can be relied on only
// if scoring subtracts one weight at a time in rising feature order.
TEST_F(Korvan, SubtractsInFeatureOrderToTheLastBit) {
  std::mt19937 random(1);
  const auto randomWord = [&] {
    std::string word(1 + random() % 20, 'a');
    for (char& c : word)
      c = "ab\xE9"[random() % 3];
    return word;
  };
  std::set<std::string> features, tokens;
  while (features.size() < 2000)
    features.insert(randomWord());
  test::Model model = {{features.begin(), features.end()}, {}};
  for (int code = 0; code < 11; ++code) {
    // A row has one entry more than there are features: row[0] is the bias and row[n] the weight
    // of feature n, whose name is features[n - 1].
    model.categories.push_back({code, std::vector<int16_t>(features.size() + 1)});
    for (int16_t& weight : model.categories.back().row)
      weight = static_cast<int16_t>(random());
  }
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += *tokens.insert(randomWord()).first + '\n';

  ASSERT_EQ(load(model.file()), 0);
  const BufferOwner buffer(CS_KORVAN_createCalcBuffer());
  ASSERT_EQ(score(text, 0, buffer.get()), 0);
  // The 20,000 tokens exceed the 16,384 items of a new buffer, so scoring had to grow it.
  EXPECT_EQ(buffer->capacity, 3 * 16384U);
  for (const auto& [index, row] : model.categories) {
    double expected = row[0] / 10000.0;
    for (size_t feature = 1; feature < row.size(); ++feature) {
      if (tokens.contains(model.features[feature - 1]))
        expected -= row[feature] / 10000.0;
    }
    EXPECT_EQ(scoreOf(index), expected);
  }
}

TEST_F(Korvan, SubtractsInFeatureOrderOverAHugeVocabulary) {
  // The names of 140,000 features in byte order: more than two windows of 65,536 feature numbers.
  std::mt19937 random(2);
  test::Model model;
  // Six digits with leading zeros make byte order the same as number order: feature 42 is 000042.
  for (int feature = 1; feature <= 140000; ++feature) {
    char name[12];
    snprintf(name, sizeof name, "%06d", feature);
    model.features.push_back(name);
  }
  for (int code = 0; code < 2; ++code) {
    model.categories.push_back({code, std::vector<int16_t>(model.features.size() + 1)});
    for (int16_t& weight : model.categories.back().row)
      weight = static_cast<int16_t>(random());
  }
  const auto namesOf = [&](std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (const int number : numbers)
      names.push_back(model.features[number - 1]);
    return names;
  };

  // Every third feature, half of them twice, among lines that are no feature, shuffled.
  std::vector<std::string> everyThird = {"none", "0000001", "140001"};
  // Odd numbers go in twice: 3 twice, 6 once, 9 twice. Of the lines that are no feature, 0000001
  // has a digit too many and 140001 lies just past the last name.
  for (size_t number = 3; number <= model.features.size(); number += 3)
    everyThird.insert(everyThird.end(), 1 + number % 2, model.features[number - 1]);
  std::shuffle(everyThird.begin(), everyThird.end(), random);
  // Every fifth feature from the highest down, then those of the lowest window again.
  std::vector<std::string> falling;
  for (size_t number = model.features.size(); number >= 5; number -= 5)
    falling.push_back(model.features[number - 1]);
  for (size_t number = 5; number <= 65536; number += 5)
    falling.push_back(model.features[number - 1]);
  // Every seventh feature, some of them twice, in byte order.
  std::vector<std::string> sorted;
  // The remainder 2 alone adds a second copy: 14 goes in twice, 7 and 21 once.
  for (size_t number = 7; number <= model.features.size(); number += 7)
    sorted.insert(sorted.end(), 1 + number % 3 / 2, model.features[number - 1]);

  // The windows end at 65,536, 131,072 and 140,000. The short cases put numbers from both sides of
  // these borders out of order, repeat some, or leave whole windows without a token.
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int mode;
  } cases[] = {
      {"every third, shuffled", everyThird, 0},
      {"windows falling", falling, 0},
      {"edges of windows", namesOf({140000, 65537, 1, 131073, 65536, 131072, 1, 140000, 65536}), 0},
      {"the last window alone", namesOf({139999, 131073, 139999}), 0},
      {"the first and the last window", namesOf({140000, 2, 140000, 1, 65536}), 0},
      {"sorted", sorted, CS_KORVAN_MODE_SORTED},
  };
  std::map<std::string, size_t> numbers;
  for (size_t number = 1; number <= model.features.size(); ++number)
    numbers[model.features[number - 1]] = number;
  ASSERT_EQ(load(model.file()), 0);
  for (const auto& c : cases) {
    std::string text;
    // One flag for each feature number, so a repeated line is subtracted once. Entry 0 stays
    // unused.
    std::vector<bool> isInText(model.features.size() + 1);
    for (const std::string& line : c.lines) {
      text += line + '\n';
      if (const auto found = numbers.find(line); found != numbers.end())
        isInText[found->second] = true;
    }
    ASSERT_EQ(score(text, c.mode), 0) << c.what;
    for (const auto& [index, row] : model.categories) {
      double expected = row[0] / 10000.0;
      for (size_t feature = 1; feature < row.size(); ++feature) {
        if (isInText[feature])
          expected -= row[feature] / 10000.0;
      }
      EXPECT_EQ(scoreOf(index), expected) << c.what;
    }
  }
}

// The scores straight from the model's definition: the lines cut into tokens, put in byte order
// unless the mode says they are, and each token whose feature number is above the last one taken
// subtracts that feature's weights, in token order. Then ranked, equal scores by index.
// `numbers` maps each feature to its number, the higher one for a feature that occurs twice.
std::vector<CS_KORVAN_SCORE_ITEM> scoresByDefinition(
    const test::Model& model, const std::unordered_map<std::string_view, size_t>& numbers,
    std::string_view text, int mode) {
  std::vector<std::string_view> tokens;
  for (size_t start = 0; start < text.size();) {
    // Only a last line without a line end is cut at a NUL. A NUL in a line that has its end stays
    // part of the token.
    size_t end = text.find('\n', start);
    const bool isLast = end == std::string_view::npos;
    if (isLast)
      end = std::min(text.size(), text.find('\0', start));
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Emptiness is tested before the count is cut off. A line of a tab and 2 therefore still gives
    // an empty token, which can match a feature that is the empty word.
    if (!line.empty())
      tokens.push_back(mode & CS_KORVAN_MODE_COUNTS ? line.substr(0, line.find('\t')) : line);
    if (isLast)
      break;
  }
  if (!(mode & CS_KORVAN_MODE_SORTED)) {
    std::sort(tokens.begin(), tokens.end(), [](std::string_view a, std::string_view b) {
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
          });
    });
  }
  std::vector<CS_KORVAN_SCORE_ITEM> scores(kKorvanScoreCount, CS_KORVAN_SCORE_ITEM{0, 0.0});
  for (size_t c = 0; c < model.categories.size(); ++c)
    scores[c] = {static_cast<int>(c), model.categories[c].row[0] / 10000.0};
  size_t last = 0;
  for (const std::string_view token : tokens) {
    const auto found = numbers.find(token);
    if (found == numbers.end() || found->second <= last)
      continue;
    last = found->second;
    // Divides and subtracts weight by weight. Adding the weights up first would round differently
    // and break the comparison bit for bit.
    for (size_t c = 0; c < model.categories.size(); ++c)
      scores[c].score = scores[c].score - model.categories[c].row[last] / 10000.0;
  }
  // Sorts only the entries of real categories, so the zero filling stays behind them even when
  // their scores are negative. The index as second key settles the order of equal scores.
  std::sort(scores.begin(), scores.begin() + model.categories.size(),
            [](const auto& a, const auto& b) {
              return a.score != b.score ? a.score > b.score : a.categoryIndex < b.categoryIndex;
            });
  return scores;
}

TEST_F(Korvan, ScoresBitForBitAsDefinedOverRandomModelsAndTexts) {
  std::mt19937 random(20);
  // Bytes on both sides of 0x80, so that signed and unsigned orders differ; the empty word too.
  const auto randomWord = [&](size_t longest) {
    std::string word(random() % (longest + 1), 'a');
    for (char& c : word)
      c = "ab\x7F\x80\xE9\xFF"[random() % 6];
    return word;
  };
  enum Order { kAscending, kWithRepeats, kShuffled, kDescending };
  // The sizes lie on and next to 65,536 and 131,072, the last numbers of the first two windows,
  // besides very small ones. A model of 101 categories is refused in a later test, so 100 is the
  // most to score.
  const struct {
    size_t features;
    Order order;
    size_t categories;
  } models[] = {
      {0, kAscending, 2},      {1, kAscending, 3},      {2, kDescending, 100},
      {33, kWithRepeats, 7},   {500, kShuffled, 100},   {65535, kAscending, 2},
      {65536, kAscending, 1},  {65536, kShuffled, 2},   {65537, kWithRepeats, 1},
      {131072, kAscending, 1}, {131073, kAscending, 2}, {131073, kShuffled, 1},
  };
  for (const auto& m : models) {
    // Distinct words in byte order: numbers in steps of 3, written with six digits and no leading
    // zero, so that 0 is the empty word.
    test::Model model;
    // Number 6 gives the single byte 0xFF. Number 7 gives aa: (7 - 1) % 6 is 0, an a, and (7 - 1)
    // / 6 leaves 1, another a. Sorting is still needed, as aa comes before b, which is number 2.
    for (size_t number = random() % 3, k = 0; k < m.features; ++k, number += 3) {
      std::string word;
      for (size_t rest = number; rest != 0; rest = (rest - 1) / 6)
        word.insert(word.begin(), "ab\x7F\x80\xE9\xFF"[(rest - 1) % 6]);
      model.features.push_back(word);
    }
    std::sort(model.features.begin(), model.features.end());
    if (m.order == kWithRepeats) {
      // Some words twice in a row, and the last ones dropped to keep the size.
      std::vector<std::string> repeated;
      // Each pass adds one or two words, so i stays within the features. The last pass may go one
      // over the size, which resize() cuts off.
      for (size_t i = 0; repeated.size() < m.features; ++i) {
        repeated.push_back(model.features[i]);
        if (random() % 4 == 0)
          repeated.push_back(model.features[i]);
      }
      repeated.resize(m.features);
      model.features = std::move(repeated);
    } else if (m.order == kShuffled) {
      // A copy of a random word takes the place of the first one. The size stays the same, and one
      // word occurs twice unless the first itself was drawn.
      std::shuffle(model.features.begin(), model.features.end(), random);
      model.features.push_back(model.features[random() % m.features]);
      model.features.erase(model.features.begin());
    } else if (m.order == kDescending) {
      std::reverse(model.features.begin(), model.features.end());
    }
    for (size_t code = 0; code < m.categories; ++code) {
      model.categories.push_back({static_cast<int32_t>(code), {}});
      for (size_t i = 0; i <= m.features; ++i)
        model.categories.back().row.push_back(static_cast<int16_t>(random()));
    }
    // The keys are views into model.features, which must not change from here on. Later
    // assignments win, so a repeated feature keeps its highest number.
    std::unordered_map<std::string_view, size_t> numbers;
    for (size_t number = 1; number <= model.features.size(); ++number)
      numbers[model.features[number - 1]] = number;
    ASSERT_EQ(load(model.file()), 0) << m.features;

    for (int trial = 0; trial < 12; ++trial) {
      // Goes through modes 0 to 3 three times, first with 0 to 3 lines, then with fewer than 40,
      // then with fewer than 4,000 before the window edges are added.
      const int mode = trial % 4;
      std::vector<std::string> lines;
      const size_t lineCount = trial < 4 ? trial : random() % (trial < 8 ? 40 : 4000);
      for (size_t i = 0; i < lineCount; ++i) {
        const std::string feature =
            m.features == 0 ? randomWord(4) : model.features[random() % m.features];
        switch (random() % 8) {
          case 0:
            lines.push_back(randomWord(10));
            break;
          case 1:
            lines.push_back(feature.substr(0, feature.size() / 2));
            break;
          case 2:
            lines.push_back(lines.empty() ? "" : lines.back());
            break;
          case 3:
            lines.push_back(feature + "\t" + std::to_string(random() % 3));
            break;
          case 4:
            lines.push_back(feature + '\0' + feature);
            break;
          default:
            lines.push_back(feature);
            break;
        }
      }
      // The first and last features of each window, and the last one, at random places.
      if (trial >= 8) {
        // Without features, m.features - 1 wraps round to the highest size_t. The range check
        // drops it, as it does the edges of windows that the model does not reach.
        for (const size_t number : {size_t{1}, size_t{65536}, size_t{65537}, size_t{131072},
                                    size_t{131073}, m.features - 1, m.features}) {
          if (number >= 1 && number <= m.features)
            lines.insert(lines.begin() + random() % (lines.size() + 1), model.features[number - 1]);
        }
      }
      // With the sorted mode: in byte order, in no order, or in the order of signed bytes.
      if (mode & CS_KORVAN_MODE_SORTED && trial % 8 < 4)
        std::sort(lines.begin(), lines.end());
      if (trial == 7) {
        std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
          return std::lexicographical_compare(
              a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<signed char>(x) < static_cast<signed char>(y);
              });
        });
      }
      std::string text;
      for (const std::string& line : lines)
        text += line + '\n';
      // The added last line starts with a NUL and has no line end, so it is cut to nothing and
      // must give no token.
      if (trial == 5)
        text += "\0tail"s;
      if (trial == 9 && !lines.empty())
        text.pop_back();
      const std::vector<CS_KORVAN_SCORE_ITEM> expected =
          scoresByDefinition(model, numbers, text, mode);

      // A buffer of exactly the tokens' number, which scoring must not grow.
      const size_t tokenCount =
          std::count_if(lines.begin(), lines.end(), [](const auto& line) { return !line.empty(); });
      const BufferOwner made(CS_KORVAN_createCalcBuffer());
      CS_KORVAN_CALC_BUFFER empty = {nullptr, 0};
      // The capacity tells scoring the token count, while the allocation has room for one more, so
      // that malloc() is not asked for zero bytes when there are no tokens.
      CS_KORVAN_CALC_BUFFER exact = {
          static_cast<CS_KORVAN_CALC_ITEM*>(malloc(sizeof(CS_KORVAN_CALC_ITEM) * (tokenCount + 1))),
          static_cast<uint32_t>(tokenCount)};
      // The buffer in made comes round twice, so its second run starts with whatever the earlier
      // one left in it, which must not change the scores.
      for (CS_KORVAN_CALC_BUFFER* buffer : std::initializer_list<CS_KORVAN_CALC_BUFFER*>{
               nullptr, made.get(), &empty, &exact, made.get()}) {
        const CS_KORVAN_CALC_ITEM* items = buffer == &exact ? exact.items : nullptr;
        ASSERT_EQ(score(text, mode, buffer), 0);
        if (items && tokenCount > 0) {
          EXPECT_EQ(exact.items, items);
          EXPECT_EQ(exact.capacity, tokenCount);
        }
        for (int rank = 0; rank < kKorvanScoreCount; ++rank) {
          ASSERT_EQ(m_scores[rank].categoryIndex, expected[rank].categoryIndex)
              << m.features << " features, order " << m.order << ", trial " << trial << ", rank "
              << rank;
          // Compares the bytes, because == would take -0.0 for 0.0.
          ASSERT_EQ(memcmp(&m_scores[rank].score, &expected[rank].score, sizeof(double)), 0)
              << m.features << " features, order " << m.order << ", trial " << trial << ", rank "
              << rank << ": " << m_scores[rank].score << " for " << expected[rank].score;
        }
      }
      free(empty.items);
      free(exact.items);
    }
  }
}

TEST_F(Korvan, ScoresAlikeWithABufferThatTheCallerFilledIn) {
  // More than the 16,384 items of a new buffer.
  std::string manyTokens;
  // Each round adds 11 bytes and three tokens, so 9,091 rounds give 27,273 tokens.
  while (manyTokens.size() < 100000)
    manyTokens += "ox\nant\nbee\n";
  ASSERT_EQ(load(kModel.file()), 0);
  for (const std::string& text : {"ox\nant\nbee"s, manyTokens}) {
    const BufferOwner made(CS_KORVAN_createCalcBuffer());
    CS_KORVAN_CALC_BUFFER empty = {nullptr, 0};
    CS_KORVAN_CALC_BUFFER one = {
        static_cast<CS_KORVAN_CALC_ITEM*>(malloc(sizeof(CS_KORVAN_CALC_ITEM))), 1};
    CS_KORVAN_CALC_ITEM items[3];
    CS_KORVAN_CALC_BUFFER onStack = {items, 3};
    std::vector<CS_KORVAN_CALC_BUFFER*> buffers = {nullptr, made.get(), &empty, &one};
    // An array on the stack cannot be reallocated, so it is tried only with the short text, whose
    // three tokens just fill it.
    if (text.size() < 20)
      buffers.push_back(&onStack);
    for (CS_KORVAN_CALC_BUFFER* buffer : buffers) {
      ASSERT_EQ(score(text, 0, buffer), 0);
      EXPECT_NEAR(scoreOf(0), 1 - 0.0001 - 0.002 - 0.4, 1e-12);
      EXPECT_NEAR(scoreOf(1), 0.5 + 1.2345, 1e-12);
    }
    EXPECT_EQ(empty.capacity, made->capacity);
    free(empty.items);
    free(one.items);
  }
}

TEST_F(Korvan, LoadsButDoesNotScoreWhatItCannot) {
  EXPECT_CS_FAILURE(score("a"), "Invalid parameter");
  // The file loads with 101 copies of a category that has only a bias. The limit applies when
  // scoring, not when loading.
  ASSERT_EQ(load(test::Model{{}, {101, {1, {0}}}}.file()), 0);
  EXPECT_CS_FAILURE(score("a"), "Insufficient certainty array, 101 entries required");

  test::Model other = kModel;
  other.classifierType = 1;
  ASSERT_EQ(load(other.file()), 0);
  EXPECT_CS_FAILURE(score("a"), "Unsupported classifier type [1]");
}

TEST_F(Korvan, RefusesDamagedFilesAndLeavesTheRecordEmpty) {
  const std::string file = kModel.file();
  // Overwrites four bytes and computes the digest anew, so that the checksum is not what refuses
  // the file.
  const auto withNumber = [](size_t offset, int32_t number) {
    return test::Model::withDigest(kModel.content().replace(offset, 4, test::littleEndian(number)));
  };
  const std::pair<std::string, const char*> cases[] = {
      {file.substr(0, 63), "Failed to read header from memory"},
      {file.substr(0, 80), "Failed to read model from pattern memory"},
      {file.substr(0, file.size() - 1), "Failed to read checksum from memory"},
      {'\1' + file.substr(1), "Invalid checksum for memory"},
      {withNumber(60, -1), "Failed to read model from pattern memory"},
      {withNumber(60, INT32_MAX), "Failed to read model from pattern memory"},
      {withNumber(52, -1), "Failed to map model index"},
      {withNumber(52, 4), "Failed to map model index"},
      {withNumber(52, 1 << 30), "Failed to map model index"},
      {withNumber(56, -1), "Failed to map model index"},
      {withNumber(56, 5), "Failed to map model index"},
      {withNumber(56, INT32_MAX), "Failed to map model index"},
      {withNumber(76, 0x61616161), "Failed to map model index"},  // A terminator is gone.
  };
  for (const auto& [damaged, message] : cases) {
    EXPECT_CS_FAILURE(load(damaged), message);
    // A failed load must leave no pointer behind, since the same record is used for the next case
    // and freed at the end.
    EXPECT_FALSE(m_model.data || m_model.index.features || m_model.index.scorer);
  }
  // Bytes after the checksum do not make the load fail.
  EXPECT_EQ(load(file + "more"), 0);
}

TEST_F(Korvan, WritesTheFileThatItRead) {
  const test::TempDir dir;
  const std::string cut = dir.write("cut", kModel.file().substr(0, 80));
  EXPECT_CS_FAILURE(CS_KORVAN_loadPattern(&m_model, cut.c_str()),
                    "Failed to read model from pattern file [" + cut + "]");
  EXPECT_CS_FAILURE(CS_KORVAN_loadPattern(&m_model, "/none"),
                    "Failed to open pattern file [/none]");

  ASSERT_EQ(CS_KORVAN_loadPattern(&m_model, dir.write("in", kModel.file()).c_str()), 0);
  ASSERT_EQ(CS_KORVAN_dumpPattern(&m_model, dir.file("out").c_str()), 0);
  EXPECT_EQ(test::readFile(dir.file("out")), kModel.file());
  // Linux lets /dev/full be opened but fails writes to it for lack of space, which reaches the
  // error path of writing.
  EXPECT_CS_FAILURE(CS_KORVAN_dumpPattern(&m_model, "/dev/full"),
                    "Failed to write header to pattern file [/dev/full]");
}

TEST_F(Korvan, LooksCategoriesUp) {
  ASSERT_EQ(load(kModel.file()), 0);
  // An index is the position in the model, not the code: index 2 holds code 200. That code has no
  // description, which gives a null pointer and not a failure.
  EXPECT_EQ(CS_KORVAN_getCateCodeByIndex(&m_model, 2), 200);
  EXPECT_CS_FAILURE(CS_KORVAN_getCateCodeByIndex(&m_model, 3), "Invalid category index [3]");
  EXPECT_STREQ(CS_KORVAN_getCateDescByIndex(&m_model, 0), "Sports");
  EXPECT_EQ(CS_KORVAN_getCateDescByIndex(&m_model, 2), nullptr);
  EXPECT_EQ(CS_KORVAN_getCateDescByIndex(&m_model, -1), nullptr);
  EXPECT_STREQ(CS_KORVAN_getCateDescByCode(90), "Unrated");
  EXPECT_STREQ(CS_KORVAN_getCateDescByCode(99), "Connection Error");
  EXPECT_EQ(CS_KORVAN_getCateDescByCode(100), nullptr);
}

}  // namespace
