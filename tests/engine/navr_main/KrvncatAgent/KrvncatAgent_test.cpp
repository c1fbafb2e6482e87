#include "engine_fixture.h"
#include "test_detection_data.h"
#include "test_model.h"

namespace {

using test::Verdict;

struct Candidate {
  int category;
  int16_t score;  // In ten-thousandths. The confidence is score / (score + 1).
};

constexpr int16_t kLow = 23000;
constexpr int16_t kMedium = 29000;
constexpr int16_t kHigh = 32000;

const std::string kPage = std::string("<html><body>") + test::kEnglish.utf8 + "</body></html>";

// Gives every English page these candidates, and the host "shop" the category 58.
test::Pattern patternOf(const std::vector<Candidate>& candidates) {
  test::Model model;
  model.features = {"unused"};
  for (const auto& [category, score] : candidates)
    model.categories.push_back({category, {score, 0}});

  test::Members files = test::detectionFiles();
  files.emplace_back("english.krvn", model.file());
  files.emplace_back("krvncat.conf",
                     "LangUncert english,1\nSupportedPageExt .html\n"
                     "SecondBestScoreDelta 1\nThirdBestScoreDelta 1\n"
                     "ConfidenceLevelThresholdHigh 0.75\nConfidenceLevelThresholdMedium 0.7\n");
  return {{{"krvncat", test::packFileSet(files)}, test::domainSection({{58, "shop"}})}};
}

const Verdict kByDomain = {{58}, 81, 3};

using PageAgent = test::EngineTest;

TEST_F(PageAgent, TakesCategoriesUpToTheFirstInvalidOne) {
  const std::pair<std::vector<Candidate>, Verdict> cases[] = {
      {{{73, kMedium}, {39, kLow}}, {{73, 39}, 65, 2}},
      {{{41, kHigh}, {39, kMedium}, {1, kLow}}, {{41, 39, 1}, 81, 3}},
      {{{75, kLow}}, {{75}, 49, 1}},
      {{{41, kHigh}, {2, kMedium}, {42, kLow}}, {{41}, 81, 3}},
      {{{41, kHigh}, {256 + 42, kMedium}}, {{41}, 81, 3}},
      {{{2, kHigh}, {41, kMedium}}, kByDomain},
      {{{90, kMedium}}, kByDomain},
  };
  for (const auto& [candidates, expected] : cases) {
    start(patternOf(candidates));
    EXPECT_EQ(classify("shop", kPage), expected);
  }
}

TEST_F(PageAgent, SkipsOnlyFilesOfAnUnsupportedType) {
  start(patternOf({{41, kHigh}}));
  for (const char* url : {"shop/a.b.HTM%4C?c.png", "shop/a.png/", "shop/a.png/b", "shop/a.", "shop",
                          "shop:bad/a.png", ""})
    EXPECT_EQ(classify(url, kPage), (Verdict{{41}, 81, 3})) << url;
  for (const char* url : {"shop/a.html.png", "shop/a.png?b.html", "shop/a/.htaccess"})
    EXPECT_EQ(classify(url, kPage), kByDomain) << url;
  EXPECT_TRUE(log.has(
      NAVR_LEVEL_DETAIL,
      "File name extension \".htaccess\" of URL \"shop/a/.htaccess\" is not supported, error code = -301, skip krvncat."));
}

TEST_F(PageAgent, LeavesAMissingOrUnclassifiablePageToTheDomainAgent) {
  start(patternOf({{41, kHigh}}));
  EXPECT_EQ(classify("shop"), kByDomain);
  EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, "No page content is provided, skip krvncat."));
  EXPECT_EQ(classify("shop", test::kFrench.utf8), kByDomain);
  EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, "error code = -204, return unknwon result."));
}

}  // namespace
