#include <cfloat>
#include <cmath>
#include <random>
#include <set>

#include "allocation_probe.h"
#include "domcat_fixture.h"

namespace {

using DomcatClassify = test::DomcatTest;

TEST_F(DomcatClassify, GradesTheMeanWeightAgainstTheThreshold) {
  struct Case {
    const char* settings;
    const char* table;
    double score;
    double confidence;
    uint32_t level;  // 0: not reported.
  };
  const Case cases[] = {
      {"AddCategory 1,2,0,2", "aa\t4\t1\nbb\t2\t1", 2, 0.5, 1},
      {"AddCategory 1,0.2,0,1", "aa\t0.5\t0", 0.5, 1.3 / 2.3, 2},
      {"AddCategory 1,1,0,1", "aa\t9\t0", 9, 0.9, 2},
      {"AddCategory 1,1,0,1", "aa\t19\t0", 19, 0.95, 3},
      {"AddCategory 1,7,0,1", "aa\t3\t0", 0, 0, 0},
      {"AddCategory 1,2,0,3", "aa\t4\t1\nbb\t2\t1", 0, 0, 0},
      {"AddCategory 1,-5,0,0", "zz\t9\t0", 0, 0, 0},
      {"AddCategory 1,2,0,3\nConfidenceLevelThresholdLow -1", "aa\t4\t1", -DBL_MAX, 0, 1},
      {"AddCategory 1,2,0,1\nConfidenceLevelThresholdMedium 0.4", "aa\t2\t0", 2, 0.5, 2},
      {"AddCategory 1,2,0,1\nConfidenceLevelThresholdHigh 0.1", "aa\t2\t0", 2, 0.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " with " + c.table);
    setTables(1, c.table);
    ASSERT_EQ(load(std::string("NGramParam 2\n") + c.settings), DOMCAT_OK);
    const test::Items items = itemsOf("aa.bb");
    ASSERT_EQ(items.size(), c.level != 0 ? 1u : 0u);
    for (const DOMCAT_CATEGORY_ITEM& item : items) {
      EXPECT_EQ(item.score, c.score);
      EXPECT_DOUBLE_EQ(item.confidence, c.confidence);
      EXPECT_EQ(item.confidenceLevel, c.level);
    }
  }
}

TEST_F(DomcatClassify, CountsOnePrefixAndOneSuffix) {
  setTables(1, "shop\t6\t0", "m\n my. \nmy.\nmy.shop.example", ".com\n.net\r\n");
  const std::string config = "NGramParam 9\nAddCategory 1,1,0,1\n";
  ASSERT_EQ(load(config + "PrePostfixPositiveProb 0.8"), DOMCAT_OK);
  EXPECT_DOUBLE_EQ(itemsOf("m").at(0).score, std::log(4));
  EXPECT_DOUBLE_EQ(itemsOf("my.shop.net").at(0).score, (6 + std::log(4)) / 2);
  EXPECT_DOUBLE_EQ(itemsOf("my.shop.com").at(0).score, (6 + 2 * std::log(4)) / 3);

  // Without a probability, a hit takes the category out.
  ASSERT_EQ(load(config), DOMCAT_OK);
  EXPECT_EQ(itemsOf("shop.org").size(), 1u);
  EXPECT_EQ(itemsOf("shop.com").size(), 0u);
}

// The features of a host, gathered the slow and plain way.
std::set<std::string> featuresOf(const std::string& host, size_t width) {
  std::set<std::string> features;
  for (const char* delimiters : {".-", "."}) {
    for (size_t begin = 0, end; begin < host.size(); begin = end + 1) {
      end = std::min(host.find_first_of(delimiters, begin), host.size());
      features.insert(host.substr(begin, end - begin));
      for (size_t at = begin; at + width <= end; ++at)
        features.insert(host.substr(at, width));
    }
  }
  features.erase("");
  return features;
}

TEST_F(DomcatClassify, AgreesWithOneLookupPerFeatureAndCategory) {
  ASSERT_EQ(featuresOf("a-b.c", 2), (std::set<std::string>{"a", "b", "c", "a-b", "a-", "-b"}));
  std::mt19937 random(1);
  const auto randomText = [&](size_t longest) {
    std::string text(1 + random() % longest, '\0');
    for (char& c : text)
      c = "abcdA\xE9-."[random() % 8];
    return text;
  };

  // Whole weights add up to the same sum in any order.
  std::string config = "NGramParam 3\nConfidenceLevelThresholdLow -1\n";
  std::map<int, std::map<std::string, int>> weights;
  for (int code = 0; code <= 100; code += 10) {
    config += "AddCategory " + std::to_string(code) + ",1,0,1\n";
    std::string table;
    for (int line = 0; line < 800; ++line) {
      const std::string feature = randomText(6);
      const int weight = weights[code][feature] = random() % 1000;
      table += feature + '\t' + std::to_string(weight + line) + '\t' + std::to_string(line) + '\n';
    }
    setTables(code, table);
  }
  ASSERT_EQ(load(config), DOMCAT_OK);

  for (int round = 0; round < 300; ++round) {
    const std::string host = randomText(1 + round % 60) + 'a';
    const std::set<std::string> features = featuresOf(host, 3);
    const test::Items items = itemsOf(host);
    ASSERT_EQ(items.size(), weights.size());
    for (const DOMCAT_CATEGORY_ITEM& item : items) {
      double sum = 0;
      int matches = 0;
      for (const std::string& feature : features) {
        if (weights[item.category].contains(feature)) {
          sum += weights[item.category][feature];
          ++matches;
        }
      }
      ASSERT_EQ(item.score, matches != 0 ? sum / matches : -DBL_MAX) << host;
    }
  }
}

TEST_F(DomcatClassify, FailsWithoutTouchingTheResult) {
  setTables(1, "a\t1\t0");
  DOMCAT_RESULT result = {};
  EXPECT_EQ(classify("a", result), -1);
  ASSERT_EQ(load("AddCategory 1,1,0,1"), DOMCAT_OK);
  EXPECT_EQ(classify("a", result), -203);
  ASSERT_EQ(load("AddCategory 1,1,0,1\nNGramParam 2"), DOMCAT_OK);
  EXPECT_EQ(classify("-.--.", result), -203);
  EXPECT_EQ(classify("", result), -204);
  EXPECT_EQ(result.valid, 0);
}

TEST_F(DomcatClassify, SurvivesFailedAllocationsAndMakesNoneOnceWarm) {
  setTables(1, "a\t1\t0");
  ASSERT_EQ(load("AddCategory 1,1,0,1\nNGramParam 2"), DOMCAT_OK);
  DOMCAT_RESULT result = {};
  for (size_t failAt = 0; !result.valid; ++failAt) {
    domcat_destroyContext(&m_context);
    domcat_createContext(&m_context);
    const test::AllocationProbe probe(failAt);
    const int rc = classify("a-long.example", result);
    ASSERT_EQ(rc, probe.hasFailed() ? -202 : 1);
  }

  const test::AllocationProbe probe;
  EXPECT_EQ(classify("other.a", result), DOMCAT_OK);
  EXPECT_EQ(result.count, 1u);
  EXPECT_EQ(probe.count(), 0u);
}

}  // namespace
