#include "VectorInts.h"

#include "ml_probes.h"

namespace {

std::string row(const VectorInts& vector) {
  return test::printedBy([&] { vector.fprint_row(stdout, true, ' ', false); });
}

TEST(VectorInts, DoublesAndChecksIndexesAgainstItsCapacity) {
  VectorInts vector(5);
  for (int i = 1; i <= 5; ++i)
    vector.Append(i);
  test::expectAllOrNothing([&] { vector.AppendStr("x"); }, [&] { return row(vector); });

  EXPECT_LOGS(EXPECT_EQ(vector.value(7), 0), "");
  EXPECT_LOGS(EXPECT_EQ(vector.value(10), 0), "VectorInts::value error: xi=10 n=10\n");
  EXPECT_LOGS(vector.set(-1, 9), "VectorInts::set error: xi=-1 n=10\n");
  vector.set(7, 9);
  vector.addto(0, 10);
  vector.delete_element(1);
  vector.delete_element(8);
  EXPECT_EQ(row(vector), "11:0 3:0 4:0 5:0 -1:0 0:0 9:0");
}

TEST(VectorInts, InsertsInOrderOfTheKeyAndAfterEquals) {
  VectorInts byInt(0);
  for (const int value : {5, 3, 4})
    byInt.insertOrdered(value);
  EXPECT_EQ(byInt.insertOrdered(0, 4), 4);
  EXPECT_EQ(row(byInt), "3:3 4:4 0:4 5:5");
  EXPECT_TRUE(byInt.isSorted());

  VectorInts byDouble(1);
  byDouble.insertOrdered(1, 3.0);
  byDouble.insertOrdered(2, 0.0);
  byDouble.insertOrdered(9, 2.5);
  EXPECT_PRINTS(byDouble.print("v"), "v[0]=2\nv[1]=9 ( 2.500)\nv[2]=1 ( 3.000)\n");
}

TEST(VectorInts, FindsExtremeValuesHoweverItWasLastSorted) {
  VectorInts vector(2);
  for (const int value : {5, INT_MAX, 3, 3, INT_MIN, 4, 4, 4})
    vector.insertWithCount(value);
  EXPECT_EQ(vector.find_index(INT_MIN), 0);
  EXPECT_EQ(vector.find_index(6), -1);

  vector.sort_by_count(VectorInts::kDescending);
  EXPECT_EQ(row(vector), "4:3 3:2 -2147483648:1 5:1 2147483647:1");
  EXPECT_EQ(vector.find_index(3), 1);
  vector.sort_by_count(VectorInts::kAscending);
  EXPECT_EQ(row(vector), "-2147483648:1 5:1 2147483647:1 3:2 4:3");
  EXPECT_LOGS(vector.sort_by_count(3), "VectorInts::sort_by_count: bad sort_order=3\n");
}

TEST(VectorInts, InsertsNoDuplicateAmongAppendedValues) {
  VectorInts vector(5);
  for (const int value : {10, 20, 30})
    vector.Append(value);
  for (const int value : {5, 6, 7, 5, 6, 7, 20})
    vector.insertNoDups(value);
  EXPECT_EQ(vector.length(), 6);
}

}  // namespace
