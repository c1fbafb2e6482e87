#include "cs_tknseg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Dictionary.h"
#include "allocation_probe.h"
#include "cs_error_log.h"
#include "test_files.h"

using namespace std::string_literals;

namespace {

class Tknseg : public testing::Test {
 protected:
  Tknseg() { CS_TKNSEG_init(&m_segmenter); }
  ~Tknseg() override {
    CS_TKNSEG_uninit(&m_segmenter);
    CS_TKNSEG_uninitData(&m_data);
  }

  int use(int type, int minimum, int maximum, std::string_view words = {}) {
    CS_TKNSEG_uninitData(&m_data);
    return CS_TKNSEG_initDataFromMem(&m_data, type, minimum, maximum, words.data(), words.size());
  }

  // The tokens, each followed by "|". The text is not terminated, so a read past it shows.
  std::string cut(std::string_view text) { return cut(text, m_data, nullptr); }

  // With `words`, as the page classifier cuts.
  std::string cut(std::string_view text, const CS_TKNSEG_DATA& data,
                  const tknseg::Dictionary* words) {
    const std::vector<char> exact(text.begin(), text.end());
    CS_TKNSEG_reset(&m_segmenter);
    EXPECT_EQ(words ? tknseg::segmentText(&m_segmenter, &data, words, exact.data(), exact.size())
                    : CS_TKNSEG_segmentText(&m_segmenter, &data, exact.data(), exact.size()),
              0);
    uint32_t length = 0;
    const char* result = CS_TKNSEG_getResultWithLength(&m_segmenter, &length);
    std::string tokens(result, result + length);
    std::replace(tokens.begin(), tokens.end(), '\n', '|');
    return tokens;
  }

  CS_TKNSEG m_segmenter;
  CS_TKNSEG_DATA m_data{};
};

TEST_F(Tknseg, CutsRunsAndNgrams) {
  const std::pair<std::string, const char*> cases[] = {
      {"one, ab two`#$-_/éa", "one|two|#$-_|éa|"},
      {"一二三四", "一二|一二三|一二三四|二三|二三四|三四|"},
      {"abc一二def三мир한글のカ", "abc|一二|def|мир한글|のカ|"},
      {"一二。三四😀", "一二|。|三四|😀|"},
      {"one\0two"s, "one|"},
      {"一二三\xFFone\xC0two", "一二三|one|two|"},
      {"one\x80 一二\x80", "one\x80|一二|"},
      {"one\xE4\xB8", "one|"},
      {"one\xF0\x9F", "one\xF0\x9F|"},
  };
  ASSERT_EQ(use(CS_TKNSEG_NGRAM, 2, 4), 0);
  for (const auto& [text, tokens] : cases)
    EXPECT_EQ(cut(text), tokens);

  ASSERT_EQ(use(3, 2, 4), 0);
  EXPECT_EQ(cut("一二三abc四"), "一二三|abc|四|");
}

TEST_F(Tknseg, MatchesWordsLookingTwoAhead) {
  const struct {
    const char* words;
    const char* tokens;
  } cases[] = {
      {"一二\n一二三", "一二三|"},
      {"一二\n一二三\n三四\n五六", "一二|三四|五六|"},
      {"一二\n三四\n一二三四", "一二|三四|"},  // The shorter of equals.
      {"一二\n三四\n五六\n七八\n一二三四五六七",
       "一二三四五六七|"},                                  // A fourth word does not count.
      {"一\n二三\r\n\n七八九\n一二三四五六七八", "二三|"},  // Too short, cut off, too long.
  };
  for (const auto& c : cases) {
    ASSERT_EQ(use(CS_TKNSEG_DICTIONARY, 2, 7, c.words), 0);
    EXPECT_EQ(cut("一二三四五六七八"), c.tokens) << c.words;
  }
}

TEST_F(Tknseg, CutsAlikeWithTheWordsInATableOfTheCallerOrInATrie) {
  const char* const kWords[] = {"一二", "一二三", "三四", "五六", "七八九十", "一一"};
  std::string oneRun;
  for (int i = 0; i < 120; ++i)
    oneRun += "一";
  const struct {
    int minimum;
    int maximum;
    std::string text;
    std::string tokens;
  } cases[] = {
      {2, 7, "一二三四五六七八", "一二|三四|五六|"},
      {3, 7, "一二三四五六七八", "一二三|"},
      {2, 3, "七八九十一二", "一二|"},
      {2, 100, oneRun,
       [] {
         std::string pairs;
         for (int i = 0; i < 60; ++i)
           pairs += "一一|";
         return pairs;
       }()},
  };

  // A table that the caller made, with values of another size, in a record filled in by hand.
  MHashEng table;
  ASSERT_EQ(CS_MHASH_init(&table, 8, 10, sizeof(int16_t)), 0);
  std::string list;
  for (const std::string_view word : kWords) {
    ASSERT_EQ(CS_MHASH_add(&table, std::string(word).c_str(), word.size() + 1, "\7\7"), 0);
    list += std::string(word) + '\n';
  }
  const tknseg::Dictionary tableInATrie(table);
  for (const auto& c : cases) {
    const CS_TKNSEG_DATA byHand = {CS_TKNSEG_DICTIONARY, c.minimum, c.maximum, &table};
    CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cut(c.text, byHand, nullptr), c.tokens) << c.text;
    EXPECT_EQ(cut(c.text, byHand, &tableInATrie), c.tokens) << c.text;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    CS_LOG_setLogType(0);

    ASSERT_EQ(use(CS_TKNSEG_DICTIONARY, c.minimum, c.maximum, list), 0);
    EXPECT_EQ(cut(c.text), c.tokens) << c.text;
    std::unique_ptr<const tknseg::Dictionary> words;
    ASSERT_TRUE(tknseg::takeWords(m_data, words));
    EXPECT_EQ(m_data.dictionary->buckets, nullptr);
    EXPECT_EQ(cut(c.text, m_data, words.get()), c.tokens) << c.text;
  }
  CS_MHASH_uninit(&table);
}

TEST_F(Tknseg, SurvivesRunsBeyondItsLimit) {
  std::string run;
  for (int i = 0; i < 1028; ++i)
    run += "一";
  ASSERT_EQ(use(CS_TKNSEG_DICTIONARY, 2, 8, "一一"), 0);
  EXPECT_EQ(cut(std::string(5000, 'a') + " end"), std::string(3074, 'a') + "|end|");
  EXPECT_EQ(cut(run), run.substr(0, 3074) + "|一一|");
  EXPECT_EQ(cut(run.substr(0, 3075)).size(), 512U * 7);
}

TEST_F(Tknseg, CorrectsLengths) {
  const int cases[][5] = {{1, 0, 101, 2, 4}, {2, 101, 0, 2, 8}, {1, 6, -1, 6, 6}, {0, 3, 5, 0, 0}};
  for (const auto& [type, minimum, maximum, newMinimum, newMaximum] : cases) {
    ASSERT_EQ(use(type, minimum, maximum, "word"), 0);
    EXPECT_EQ(std::pair(m_data.minimum, m_data.maximum), std::pair(newMinimum, newMaximum));
  }
}

TEST_F(Tknseg, LoadsADictionaryFilePastAWordThatIsTooLong) {
  EXPECT_CS_FAILURE(use(CS_TKNSEG_DICTIONARY, 2, 8), "Fail to load dictionary file memroy");
  EXPECT_CS_FAILURE(CS_TKNSEG_initData(&m_data, CS_TKNSEG_DICTIONARY, 2, 8, "/none"),
                    "Failed to read dictionary file [/none]");

  const test::TempDir dir;
  const std::string path = dir.write("dict", std::string(255, 'a') + "\n一二\n");
  ASSERT_EQ(CS_TKNSEG_initData(&m_data, CS_TKNSEG_DICTIONARY, 2, 8, path.c_str()), 0);
  EXPECT_EQ(cut("一二三"), "一二|");
  void* value = nullptr;
  EXPECT_EQ(CS_MHASH_get(m_data.dictionary, "一二", 7, &value), 0);
}

TEST_F(Tknseg, AppendsUntilResetAndDropsWhatHasNoMemory) {
  EXPECT_EQ(cut("ab"), "");
  EXPECT_EQ(CS_TKNSEG_getResult(&m_segmenter), nullptr);
  {
    const test::AllocationProbe probe(0);
    CS_TKNSEG_segmentText(&m_segmenter, &m_data, "one two", 7);
  }
  CS_TKNSEG_segmentText(&m_segmenter, &m_data, "three", 5);
  EXPECT_STREQ(CS_TKNSEG_getResult(&m_segmenter), "two\nthree\n");
  CS_TKNSEG_reset(&m_segmenter);
  EXPECT_STREQ(CS_TKNSEG_getResult(&m_segmenter), "");
}

}  // namespace
