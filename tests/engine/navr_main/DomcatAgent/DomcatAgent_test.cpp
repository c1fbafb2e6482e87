#include <set>

#include "engine_fixture.h"
#include "test_fileset.h"

namespace {

using test::Verdict;

struct Candidate {
  int category;
  int weight;  // The confidence is weight / (weight + 60).
};

constexpr int kLow = 40;
constexpr int kMedium = 140;
constexpr int kHigh = 1140;

// Gives every host that has the label "x" these candidates, in this order.
test::Pattern patternOf(const std::vector<Candidate>& candidates, std::string config = "") {
  test::Members members;
  for (const auto& [category, weight] : candidates) {
    const std::string code = std::to_string(category);
    config += "AddCategory " + code + ",60,0,1\n";
    members.push_back({"prob.table." + code, "x\t" + std::to_string(weight) + "\t0"});
    members.push_back({"pre.table.filter." + code, ""});
    members.push_back({"post.table.filter." + code, ""});
  }
  members.push_back({"domcat.conf", config + "NGramParam 3"});
  return {{{"domcat", test::packFileSet(members)}}};
}

using DomainAgent = test::EngineTest;

TEST_F(DomainAgent, SelectsCategoriesByLevelAndOrder) {
  const std::pair<std::vector<Candidate>, Verdict> cases[] = {
      {{{41, kHigh}, {73, kMedium}, {39, kMedium}}, {{41, 73, 39}, 49, 3}},
      {{{73, kMedium}, {41, kHigh}}, {{73, 41}, 65, 2}},
      {{{2, kHigh}, {0, kHigh}, {100, kHigh}, {39, kLow}, {41, kMedium}}, {{41}, 81, 2}},
      {{{1, kMedium}, {3, kHigh}, {4, kHigh}, {5, kHigh}, {39, kHigh}}, {{1, 3, 4, 5}, 81, 2}},
      {{{41, kLow}, {73, kLow + 1}, {39, kLow + 1}, {2, kLow + 2}}, {{73}, 65, 1}},
      {{{90, kMedium}, {41, kMedium}}, {{90, 41}, 71, 2}},
      {{{90, kMedium}}, {}},
      {{{2, kHigh}}, {}},
  };
  for (const auto& [candidates, expected] : cases) {
    start(patternOf(candidates));
    EXPECT_EQ(classify("http://www.X.example/"), expected);
  }

  // Every category is now reported, but a confidence of 0 is no fallback.
  start(patternOf({{41, kLow}}, "ConfidenceLevelThresholdLow -1\n"));
  EXPECT_EQ(classify("y.example"), Verdict{});
}

TEST_F(DomainAgent, ScoresEveryCategoryByItsClass) {
  const std::set<int> invalid = {0,  2,  7,  12, 13, 17, 28, 35, 63,
                                 90, 93, 94, 95, 96, 97, 98, 99, 100};
  const std::set<int> dangerous = {39, 74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 91, 92};
  std::vector<std::pair<int, std::string>> words;
  for (int category = 0; category <= 100; ++category)
    words.emplace_back(category, "c" + std::to_string(category));
  start({{test::domainSection(words)}});

  for (const auto& [category, word] : words) {
    const uint32_t score = dangerous.contains(category) ? 49 : category == 73 ? 65 : 81;
    EXPECT_EQ(classify(word),
              invalid.contains(category) ? Verdict{} : (Verdict{{category}, score, 3}));
  }
}

TEST_F(DomainAgent, SaysWhyItGivesNoAnswer) {
  start({{test::domainSection({{41, "8"}, {42, "10"}})}});
  const std::pair<const char*, const char*> cases[] = {
      {"0x8.8.8.8", "Host \"8.8.8.8\" of URL \"0x8.8.8.8\" is IP address, skip domcat"},
      {"[::8.8.8.8]", "is IP address, skip domcat"},
      {"10.0.0.1", "normalized host is NULL or size is 0."},
      {"8.example:x", "normalized host is NULL or size is 0."},
      {"", "Can't get raw URL information, error code = -22, skip domcat."},
      {"---", "Failed to classify URL \"---\" with domcat, error code = -203."},
      {"9.example", "Can't classify URL \"9.example\" with domcat, no valid classify result."},
  };
  for (const auto& [url, reason] : cases) {
    log.clear();
    EXPECT_EQ(classify(url, "a page"), Verdict{}) << url;
    EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, reason)) << reason;
  }
}

TEST_F(DomainAgent, LogsItsCandidatesAndItsResult) {
  start(patternOf({{39, kLow}, {73, kMedium}}));
  classify("x.example");
  EXPECT_TRUE(log.has(
      NAVR_LEVEL_DETAIL,
      "#0: Category: 39, Score: 40.0000, Threshold: 60.0000, Confidence = 0.4000, ConfidenceLevel = 1"));
  EXPECT_TRUE(log.has(
      NAVR_LEVEL_DETAIL,
      "Classification result of domcat for URL \"x.example\": CategoryNum = 1, Categories = [73, 255, 255, 255], Score = 65, Confidence = 0.7000, ConfidenceLevel = 2, ResultCode = 00000000"));
}

}  // namespace
