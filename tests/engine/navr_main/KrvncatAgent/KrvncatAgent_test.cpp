#include "engine_fixture.h"
#include "test_detection_data.h"

namespace {

using test::kHighScore;
using test::kLowScore;
using test::kMediumScore;
using test::Verdict;

const std::string kPage = test::englishPage();

// Gives every English page these candidates, and the host "shop" the category 58.
test::Pattern patternOf(const std::vector<test::PageCandidate>& candidates) {
  return {{test::pageSection(candidates), test::domainSection({{58, "shop"}})}};
}

const Verdict kByDomain = {{58}, 81, 3};

using PageAgent = test::EngineTest;

TEST_F(PageAgent, TakesCategoriesUpToTheFirstInvalidOne) {
  const std::pair<std::vector<test::PageCandidate>, Verdict> cases[] = {
      {{{73, kMediumScore}, {39, kLowScore}}, {{73, 39}, 65, 2}},
      {{{41, kHighScore}, {39, kMediumScore}, {1, kLowScore}}, {{41, 39, 1}, 81, 3}},
      {{{75, kLowScore}}, {{75}, 49, 1}},
      {{{41, kHighScore}, {2, kMediumScore}, {42, kLowScore}}, {{41}, 81, 3}},
      {{{41, kHighScore}, {256 + 42, kMediumScore}}, {{41}, 81, 3}},
      {{{2, kHighScore}, {41, kMediumScore}}, kByDomain},
      {{{90, kMediumScore}}, kByDomain},
  };
  for (const auto& [candidates, expected] : cases) {
    start(patternOf(candidates));
    EXPECT_EQ(classify("shop", kPage), expected);
  }
}

TEST_F(PageAgent, SkipsOnlyFilesOfAnUnsupportedType) {
  start(patternOf({{41, kHighScore}}));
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
  start(patternOf({{41, kHighScore}}));
  EXPECT_EQ(classify("shop"), kByDomain);
  EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, "No page content is provided, skip krvncat."));
  EXPECT_EQ(classify("shop", test::kFrench.utf8), kByDomain);
  EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, "error code = -204, return unknwon result."));
}

TEST_F(PageAgent, QuotesTheUrlWithoutItsPassword) {
  start(patternOf({{2, kHighScore}}));
  EXPECT_EQ(classify("http://shop:1%2fs3cret@x/", kPage), kByDomain);
  EXPECT_TRUE(log.has(
      NAVR_LEVEL_DETAIL,
      "Got invalid category number 2 while classifying URL \"http://shop:***@x/\" with krvncat"));
  EXPECT_TRUE(log.has(
      NAVR_LEVEL_DETAIL,
      "Failed to classify URL \"http://shop:***@x/\" with krvncat, no valid category is returned."));
  for (const test::LogRecorder::Record& record : log.records())
    EXPECT_EQ(record.text.find("s3cret"), std::string::npos) << record.text;
}

}  // namespace
