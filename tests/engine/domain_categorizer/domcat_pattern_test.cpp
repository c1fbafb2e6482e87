#include <set>

#include "allocation_probe.h"
#include "domcat_fixture.h"

namespace {

using DomcatLoad = test::DomcatTest;

const std::string kOneCategory = "NGramParam 3\nAddCategory 10,1,0,1\n";

TEST_F(DomcatLoad, JudgesEachConfigurationLine) {
  setTables(10, "a\t1\t0");
  const std::pair<std::string, int> cases[] = {
      {"\n \t# remark\nUnknown x\nNGramParam x,y\nAddCategory 1,2,3\nAddCategory 1,2,3,4,", 1},
      {" addcategory  10 ,\t-1e2, +7 ,0 \nPortCascading -1", 1},
      {"NGramParam " + std::string(255, '0'), 1},
      {"NGramParam ", -111},
      {"NGramParam\t3", -111},
      {"\r", -111},
      {"NGramParam 3x", -112},
      {"NGramParam 3\r", -112},
      {"NGramParam 4294967296", -112},
      {"PortCascading 2147483648", -112},
      {"PrePostfixPositiveProb 1e999", -112},
      {"AddCategory 10,x,,1", -112},
      {"AddCategory 10,,x,1", -113},
      {"ConfidenceLevelThresholdLow " + std::string(256, '0'), -113},
      {"AddCategory 101,1,0,1", -114},
      {"AddCategory 266,1,0,1", -114},
      {"AddCategory 100,1,0,1", -120},
  };
  for (const auto& [lines, expected] : cases) {
    EXPECT_EQ(load(kOneCategory + lines), expected) << lines;
    EXPECT_EQ(m_pattern != nullptr, expected == DOMCAT_OK);
  }
  EXPECT_EQ(load("# AddCategory 10,1,0,1\nNGramParam 3\nAddCategory 10,1,0"), -116);
  EXPECT_EQ(load(""), -1);
}

// Every line is judged first, and then each category in its order: its code, then its tables.
TEST_F(DomcatLoad, RefusesACategoryCodeInItsTurn) {
  setTables(10, "a\t1\t0");
  const std::pair<std::string, int> cases[] = {
      {"AddCategory 101,1,0,1\nNGramParam", -111},
      {"AddCategory 101,1,0,1\nNGramParam 3x", -112},
      {"AddCategory 101,x,0,1", -112},
      {"AddCategory 4294967296,1,0,1", -112},
      {"AddCategory 101,1,,1", -113},
      {"AddCategory 101,1,5,1\nAddCategory 20,1,1,1", -120},
      {"AddCategory 101,1,1,1\nAddCategory 20,1,5,1", -114},
      {"AddCategory 20,1,0,1\nAddCategory 101,1,0,1", -120},
  };
  for (const auto& [lines, expected] : cases)
    EXPECT_EQ(load(kOneCategory + lines), expected) << lines;
}

TEST_F(DomcatLoad, JudgesEachTableLine) {
  for (const char* table : {"\n", "\t a b\t 1e-3 \t+0x2\t\n\nc\t1\t2"}) {
    setTables(10, table);
    EXPECT_EQ(load(kOneCategory), DOMCAT_OK) << table;
  }
  for (const std::string& table : std::vector<std::string>{
           "", "a 1 2", "a\t1", "\t1\t2", "a\t1\t2\t3", "a\t1\t\t2", "a\t\t2", "a\t1,5\t2",
           "a\t1\t2\r\n", "a\t1\t2\nb", "a\t1\t" + std::string(256, '0')}) {
    setTables(10, table);
    EXPECT_EQ(load(kOneCategory), -121) << table;
  }
}

TEST_F(DomcatLoad, NamesTheFirstMissingFile) {
  setTables(10, "a\t1\t0");
  m_files["domcat.conf"] = kOneCategory;
  m_files["other"] = "";
  const std::pair<const char*, int> cases[] = {{"post.table.filter.10", -140},
                                               {"pre.table.filter.10", -130},
                                               {"prob.table.10", -120},
                                               {"domcat.conf", -110},
                                               {"other", -101}};
  for (const auto& [name, expected] : cases) {
    m_files.erase(name);
    EXPECT_EQ(load(), expected) << name;
  }
}

TEST_F(DomcatLoad, OrdersCategoriesStablyAndKeepsTheLastOfRepeatedLines) {
  setTables(10, "a\t9\t0\na\t5\t1");
  setTables(20, "a\t3\t0");
  setTables(30, "a\t2\t0");
  ASSERT_EQ(load("NGramParam 0\nNGramParam 3\nAddCategory 30,1,5,1\nAddCategory 20,1,1,1\n"
                 "AddCategory 10,1,5,1\nAddCategory 30,2,9,1"),
            DOMCAT_OK);

  std::vector<std::tuple<int, double, double>> found;
  for (const DOMCAT_CATEGORY_ITEM& item : itemsOf("a"))
    found.emplace_back(item.category, item.score, item.threshold);
  EXPECT_EQ(found, (decltype(found){{20, 3, 1}, {30, 2, 1}, {10, 4, 1}, {30, 2, 2}}));
}

TEST_F(DomcatLoad, SurvivesTheFailureOfAnyAllocation) {
  setTables(10, "a\t1\t0", "a", "a");
  m_files["domcat.conf"] = kOneCategory;
  test::BlobReader reader(test::packFileSet(m_files));

  std::set<int> results;
  for (size_t failAt = 0, hasFailed = true; hasFailed; ++failAt) {
    reader.rewind();
    int result;
    {
      const test::AllocationProbe probe(failAt);
      result = domcat_loadPtn(&m_pattern, test::BlobReader::read, &reader);
      hasFailed = probe.hasFailed();
    }
    results.insert(result);
    EXPECT_EQ(domcat_releasePtn(&m_pattern), result == DOMCAT_OK ? 1 : -1);
  }
  EXPECT_EQ(results, (std::set{-141, -131, -121, -103, -101, -6, 1}));
}

}  // namespace
