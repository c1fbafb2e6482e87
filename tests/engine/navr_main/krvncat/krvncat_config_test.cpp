/*
 * Feeds configuration text to the parser and checks the numbers and lists that come out. Both
 * lists are mandatory, so tests of other settings put `kLists` in front of their text. A bad
 * number falls back to its default, whereas a bad list entry fails the whole parse.
 */
#include "krvncat_config.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

const std::string kLists = "LangUncert english,0.5\nSupportedPageExt .html\n";

// The gaps, the margins and the thresholds.
std::vector<double> numbersOf(const std::string& settings) {
  KRVNCAT_CONFIG c{};
  EXPECT_EQ(krvncat::parseConfig(kLists + settings, c), KRVNCAT_OK);
  return {c.maxGapToBest[1],
          c.maxGapToBest[2],
          c.minMarginOverUncertainty[1],
          c.minMarginOverUncertainty[2],
          c.highConfidence,
          c.mediumConfidence,
          c.lowConfidence};
}

TEST(KrvncatConfig, ReadsNumbersWithTheirDefaultsAndBounds) {
  EXPECT_THAT(numbersOf(""), ElementsAre(0.001, 0.001, 0.5, 0.5, 0.8, 0.5, 0.25));
  // 1.5 and -0.1 lie outside the gap range, 0.2 is too small for a margin and x is no number, so
  // the defaults stay.
  EXPECT_THAT(numbersOf("SecondBestScoreDelta 1.5\nThirdBestScoreDelta -0.1\n"
                        "DeltaAboveUncertainSecond 0.2\nDeltaAboveUncertainThird x\n"),
              ElementsAre(0.001, 0.001, 0.5, 0.5, 0.8, 0.5, 0.25));
  // Gaps of exactly 0 and 1 are accepted. The confidence thresholds have no such bounds, and "0,9"
  // is read as 0 because the number ends at the comma.
  EXPECT_THAT(numbersOf("SecondBestScoreDelta 1\nThirdBestScoreDelta 0\n"
                        "DeltaAboveUncertainSecond 7\nDeltaAboveUncertainThird 0.3 # least\n"
                        "ConfidenceLevelThresholdHigh 2\nConfidenceLevelThresholdMedium -1\n"
                        "ConfidenceLevelThresholdLow 0,9\n"),
              ElementsAre(1, 0, 7, 0.3, 2, -1, 0));
}

TEST(KrvncatConfig, ReadsUpTo32LanguagesAndExtensions) {
  // A tab before the comma is dropped from the name, and a name of 40 characters is cut to 31.
  std::string text =
      kLists + "LangUncert English\t, -2\nLangUncert " + std::string(40, 'x') + ",1\n";
  for (int i = 0; i < 40; ++i)
    text +=
        "LangUncert l" + std::to_string(i) + ",1\nSupportedPageExt ." + std::to_string(i) + '\n';
  KRVNCAT_CONFIG config{};
  // By now the list is full, so the malformed last entry is ignored instead of failing the parse.
  ASSERT_EQ(krvncat::parseConfig(text + "LangUncert bad\n", config), KRVNCAT_OK);

  ASSERT_EQ(config.languages.size(), 32U);
  EXPECT_EQ(config.languages[1].name, "English");
  EXPECT_EQ(config.languages[1].uncertainty, -2);
  EXPECT_EQ(config.languages[2].name, std::string(31, 'x'));
  // Lookup ignores case and returns the first match, here the "english" from `kLists`.
  EXPECT_EQ(config.findLanguage("English"), 0U);
  EXPECT_EQ(config.extensions.size(), 32U);
}

TEST(KrvncatConfig, RefusesBadLists) {
  // The first two texts each lack one list. ".HTML" is refused beside the ".html" of `kLists`, and
  // an overlong extension is refused, not cut.
  const std::string cases[] = {
      "LangUncert english,1",
      "SupportedPageExt .html",
      kLists + "LangUncert german",
      kLists + "LangUncert german,",
      kLists + "LangUncert german,1 ",
      kLists + "LangUncert german,1e999",
      kLists + "LangUncert english ,1",
      kLists + "SupportedPageExt htm",
      kLists + "SupportedPageExt .HTML",
      kLists + "SupportedPageExt ." + std::string(31, 'x'),
  };
  for (const std::string& text : cases) {
    KRVNCAT_CONFIG config{};
    EXPECT_EQ(krvncat::parseConfig(text, config), -113) << text;
  }
}

}  // namespace
