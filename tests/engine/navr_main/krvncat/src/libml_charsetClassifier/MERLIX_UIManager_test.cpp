/*
 * Checks how a text is measured against a language's data and which pair of language and encoding
 * is chosen for a run of bytes. A scripted converter stands in for the real one: it returns set
 * texts for chosen encodings and records each attempt. load() fills the shared data from strings;
 * fit() then tests the feature selector alone, while predict() goes through the manager and
 * returns both numbers as one string.
 */
#include "MERLIX_UIManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "test_detection_data.h"

namespace {

// A converter that gives a set text for some encodings, refuses the others, and lists its calls.
struct Script {
  std::map<std::string, std::u16string> texts;
  std::string calls;

  static int convert(const char* source, const char* target, const char*, uint32_t inputLength,
                     char* output, uint32_t* outputLength, void* userData) {
    auto& script = *static_cast<Script*>(userData);
    script.calls.append(source).append(" ");
    EXPECT_STREQ(target, "UTF-16");
    // Lengths are in bytes: the ten bytes that predict() passes must come with room for 24.
    EXPECT_EQ(*outputLength, 2 * inputLength + 4);
    if (!script.texts.contains(source))
      return -1;
    *outputLength = 2 * script.texts[source].size();
    std::memcpy(output, script.texts[source].data(), *outputLength);
    return 0;
  }
};

class Merlix : public testing::Test {
 protected:
  void load(const std::u16string& alphabets, const std::vector<std::u16string>& features,
            const std::string& model) {
    const std::string letters = test::utf16File(alphabets);
    const std::string list = test::featureListFile(features);
    ClassFigures figures;
    LoadLanguageAlphabitsFromMem(letters.data(), letters.size(), &m_data.alphabets);
    // Has to come before the model is loaded, which needs the nFeatures set here.
    LoadFeaturesFromMem(list.data(), list.size(), &m_data.nFeatures, &figures, &m_data.features);
    LoadWordClassPatternsFromMem(model.data(), model.size(), 10, m_data.nFeatures,
                                 &m_data.patterns);
  }

  void loadSmallData() {
    load(u"4\n1 abcAé\n2 一二\U00020000\n4 一二\n5 ab가\n",
         {u"ab", u"bc", u"一", u"二", u"\U00020000", u"a", u"가"},
         "4\n1 2 1:3 2:4\n2 3 3:1 4:2 5:2\n4 3 3:1 4:2 5:2\n5 2 6:1 7:-1\n");
  }

  MERLIX_FeatureSelector::Fit fit(std::u16string_view text, int language, int maxUnits = 100,
                                  bool trim = true) {
    m_selector.setExtraction(maxUnits, trim);
    m_selector.setText(text);
    return m_selector.GetVectorOfText(m_data, language);
  }

  std::string predict(std::map<std::string, std::u16string> texts, MerlixOptions options = {}) {
    m_script = {std::move(texts), ""};
    short language = 0;
    short encoding = 0;
    m_manager.Predict(&m_data, "ten bytes.", 10, &language, &encoding, 100, true, &options);
    return std::to_string(language) + ' ' + std::to_string(encoding);
  }

  MERLIXData m_data;
  MERLIX_FeatureSelector m_selector;
  Script m_script;
  // The manager is given the addresses of m_allOn and m_script, so both are declared before it.
  const MerlixOptions m_allOn;
  MERLIX_UIManager m_manager{&m_allOn, Script::convert, &m_script};
};

TEST_F(Merlix, MeasuresCoverageAndSimilarity) {
  loadSmallData();
  // In the first case the European text is read in pairs of letters, with the punctuation skipped.
  // Its 8 units make 7 pairs, and ab, bc and ab again are hits, so coverage is 3 / 7.01.
  // Similarity takes ab once: (3 + 4) / 5, where 5 is the norm of the weights 3 and 4. The
  // Japanese and Chinese cases count single characters. A surrogate pair is one hit but two units,
  // hence 2 / 3.01, and a lone surrogate ends the reading.
  const struct {
    std::u16string_view text;
    int language;
    int maxUnits;
    bool trim;
    double coverage;
    double similarity;
  } cases[] = {
      {u"A, b-cab", MERLIX_EUROPEAN, 100, true, 3 / 7.01, 7 / 5.0},
      {u"aBc", MERLIX_EUROPEAN, 100, true, 0, 0},  // The alphabet has no capital B.
      {u"abc", MERLIX_EUROPEAN, 2, true, 1 / 1.01, 3 / 5.0},
      {{u"ab\0bc", 5}, MERLIX_EUROPEAN, 100, true, 1 / 1.01, 3 / 5.0},
      {u"é", MERLIX_EUROPEAN, 100, true, 0, 0},
      {u"aab", MERLIX_KOREAN, 100, false, 0, 0},
      {u"plain words 一 and 二二", MERLIX_JAPANESE, 2, true, 2 / 2.01, 3 / 3.0},
      {u"xy一二", MERLIX_JAPANESE, 3, false, 1 / 3.01, 1 / 3.0},
      {{u"一abc\0defgh二", 11}, MERLIX_JAPANESE, 100, true, 1 / 1.01, 1 / 3.0},
      {u"\U00020000一", MERLIX_CHINESE_SIMPLIFIED, 100, true, 2 / 3.01, 3 / 3.0},
      {u"一\xDC00二", MERLIX_CHINESE_SIMPLIFIED, 100, true, 1 / 3.01, 1 / 3.0},
  };
  for (const auto& c : cases) {
    const auto [coverage, similarity] = fit(c.text, c.language, c.maxUnits, c.trim);
    EXPECT_DOUBLE_EQ(coverage, c.coverage) << &c - cases;
    EXPECT_DOUBLE_EQ(similarity, c.similarity) << &c - cases;
  }
}

TEST_F(Merlix, StopsAtFiveHundredDistinctFeatures) {
  std::u16string text;
  std::vector<std::u16string> features;
  // The 600 characters are all different and each is a feature, yet only 500 hits count, while the
  // divisor still covers all 600.
  for (char16_t unit = 0x4E00; text.size() < 600; ++unit)
    text += features.emplace_back(1, unit);
  load(u"1\n4 " + text + u'\n', features, "0");
  EXPECT_DOUBLE_EQ(fit(text, MERLIX_JAPANESE, 2000).coverage, 500 / 600.01);
}

TEST_F(Merlix, PicksTheBestPairAndTheLowestOfEquals) {
  EXPECT_EQ(predict({{"UTF-8", u"abc"}}), "0 0") << "without data nothing is written";
  loadSmallData();
  EXPECT_EQ(predict({}), "-1 -1");
  EXPECT_EQ(predict({{"UTF-8", u"가"}}), "-1 -1") << "a negative weight";
  // The text abc matches both features and beats ab. UTF-8 and UTF-7 give the same text, so the
  // lower encoding number decides.
  EXPECT_EQ(predict({{"US-ASCII", u"ab"}, {"UTF-8", u"abc"}, {"UTF-7", u"abc"}}), "1 44");
  EXPECT_EQ(predict({{"GBK", u"一二"}}), "2 26");
  // Languages 2 and 4 have the same weights for this text. The lower number won above, and with
  // simplified Chinese switched off language 4 is left.
  EXPECT_EQ(predict({{"GBK", u"一二"}}, {.chineseSimplified = false}), "4 26");
  EXPECT_EQ(predict({{"Big5", u"一二"}, {"EUC-JP", u"一"}}), "4 43");
}

TEST_F(Merlix, TriesTheEncodingsThatAreSwitchedOn) {
  loadSmallData();
  // The script refuses every encoding, so the recorded calls list all the attempts in order.
  predict({});
  EXPECT_EQ(m_script.calls,
            "US-ASCII ISO-8859-1 ISO-8859-5 ISO-8859-6 ISO-8859-7 ISO-8859-8 windows-1251 "
            "windows-1252 windows-1253 windows-1255 windows-1256 GB2312 Big5 GBK tis-620 koi8 JIS7 "
            "shift_jis78 Shift_JIS ISO-2022-KR EUC-KR EUC-JP UTF-8 UTF-7 gb18030 ");
  // With all seven options off, twelve encodings are still tried.
  predict({}, {false, false, false, false, false, false, false});
  EXPECT_EQ(m_script.calls,
            "US-ASCII ISO-8859-1 windows-1252 Big5 GBK JIS7 shift_jis78 Shift_JIS EUC-JP UTF-8 "
            "UTF-7 gb18030 ");
}

}  // namespace
