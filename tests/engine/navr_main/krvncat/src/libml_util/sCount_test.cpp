#include "sCount.h"

#include <optional>

#include "ml_probes.h"

namespace {

TEST(SCount, RanksThePairsThatFit) {
  std::optional<sCount> ranking;
  EXPECT_LOGS(ranking.emplace(0), "sCount: error cannot call constructor with size=0\n");
  for (const int count : {1, INT_MIN, 2, 3, INT_MAX, 4, 5, 6, 7, 8})
    ranking->insert("k", count);
  EXPECT_LOGS(ranking->insert("late", 99),
              "sCount: warning inserted too many elements. size_allocated=10\n");

  ranking->sort();
  EXPECT_PRINTS(ranking->print(3, false), "0\tk\t2147483647\n1\tk\t8\n2\tk\t7\n");
}

}  // namespace
