#include "hashTable_template.h"

#include <thread>

#include "ikey_hash.h"
#include "ml_probes.h"

namespace {

// Under the identity hash a key's bucket can be read off it.
ikey_ival_hash& fill(ikey_ival_hash& table, std::initializer_list<int> keys) {
  for (const int key : keys)
    table.insert(key, key);
  return table;
}

std::vector<int> keysOf(const ikey_ival_hash& table) {
  std::vector<int> keys;
  for (auto each = table.getIterator(); each.getNext();)
    keys.push_back(each.getKey());
  return keys;
}

TEST(HashTable, DoublesOnceItsLoadIsPassed) {
  const std::pair<TABLE_RESIZE_FACTOR, std::vector<unsigned>> cases[] = {
      {TABLE_RESIZE_WHEN_FULL, {4, 4, 4, 4, 8}},
      {TABLE_RESIZE_AT_THREE_QUARTERS, {4, 4, 4, 8, 8}},
      {TABLE_RESIZE_NEVER, {4, 4, 4, 4, 4}},
  };
  for (const auto& [factor, sizes] : cases) {
    ikey_ival_hash table(4, INTEGER_HASH_IDENTITY, factor);
    for (int key = 0; key < 5; ++key) {
      EXPECT_TRUE(table.insert(key, 1));
      EXPECT_FALSE(table.insert(key, 2));
      EXPECT_EQ(table.tableSize(), sizes[key]);
    }
    EXPECT_EQ(table.sumValues(), 5);
  }
}

TEST(HashTable, IteratesByBucketNewestFirstAndGrowthReversesWhatMoves) {
  ikey_ival_hash table(4, 1.0f, INTEGER_HASH_IDENTITY);
  EXPECT_EQ(keysOf(fill(table, {1, 5, 9, 13})), (std::vector{13, 9, 5, 1}));
  EXPECT_EQ(keysOf(fill(table, {2, -1})), (std::vector{9, 1, 2, 5, 13, -1}));

  for (const int key : {1, 9, 13, 404})
    table.delete_key(key);
  EXPECT_EQ(keysOf(table), (std::vector{2, 5, -1}));
  EXPECT_EQ(table.delete_all_elements(), 3u);
  EXPECT_EQ(keysOf(fill(table, {8, 7})), (std::vector{8, 7}));
  EXPECT_EQ(table.tableSize(), 8u);
}

TEST(HashTable, WithoutBucketsIsEmptyUntilItsFirstInsertion) {
  ikey_ival_hash table(0, INTEGER_HASH_IDENTITY, TABLE_RESIZE_NEVER);
  table.delete_key(1);
  EXPECT_FALSE(table.in_map(1));
  EXPECT_FALSE(table.getIterator().getNext());
  EXPECT_THROW(table.getIterator().getValue(), EmptyTableException);

  EXPECT_EQ(fill(table, {1, 2}).getIterator().getKey(), 2);
  EXPECT_EQ(table.tableSize(), 1u);
}

// A key added below the walk's bucket raises the count, but no bucket above it holds anything more.
TEST(HashTable, EndsAWalkAtTheLastBucketWhenTheTableChangesUnderIt) {
  ikey_ival_hash table(8, INTEGER_HASH_IDENTITY, TABLE_RESIZE_NEVER);
  auto walk = fill(table, {5}).getIterator();
  ASSERT_TRUE(walk.getNext());
  EXPECT_EQ(walk.getKey(), 5);

  fill(table, {2});
  EXPECT_FALSE(walk.getNext());
  EXPECT_THROW(walk.getKey(), EmptyTableException);
  EXPECT_FALSE(walk.getNext());

  // Having no current element, the walk begins again.
  fill(table, {7});
  ASSERT_TRUE(walk.getNext());
  EXPECT_EQ(walk.getKey(), 2);
}

TEST(HashTable, AddsAnAbsentKeyOnlyWhenGivenItsFirstValue) {
  ikey_ival_hash table(4, 1.0f, INTEGER_HASH_IDENTITY);
  int fallback = 0;
  EXPECT_FALSE(table.reset_value(7, 1));
  EXPECT_LOGS(table.addto(7, 1), "warning in hashTable::addto key=7 not in table\n");
  EXPECT_EQ(table.value(7), -1);
  EXPECT_EQ(&table.value(7, fallback), &fallback);

  table.addto(7, 5, 100);
  table.addto(7, 5, 100);
  table.addto(7, 1);
  EXPECT_EQ(table.value(7, 0), 106);
  EXPECT_TRUE(table.reset_value(7, 3));
  EXPECT_EQ(table.value(7), 3);
}

TEST(HashTable, WithoutAFallbackThrowsForAnAbsentKey) {
  ikey_hash<double> table(4, 0.0f, INTEGER_HASH_IDENTITY);
  try {
    table.value(-12);
    ADD_FAILURE();
  } catch (const KeyNotFoundException& error) {
    EXPECT_STREQ(error.what(), R"(Key "-12" is not in table)");
  }
}

TEST(HashTable, ReportsItsChainsAsTheyAreNow) {
  ikey_ival_hash table(8, 0.0f, INTEGER_HASH_IDENTITY);
  const std::string sizes = "Table size: original:8, current:8\n";
  EXPECT_EQ(table.getBucketCounts(),
            sizes + "Element count:0, max number of elements/bucket:0\nBucket count summary:\n");

  fill(table, {1, 2, 10, 3, 11, 4, 12, 20, 28, 36, 44, 52, 60, 68, 76, 84});
  EXPECT_EQ(table.maxElementsPerBucket(), 11u);
  EXPECT_EQ(table.getBucketCounts(),
            sizes +
                "Element count:16, max number of elements/bucket:11\nBucket count summary:\n"
                "1 bucket has 1 item\n2 buckets have 2 items\n1 bucket has 10 items\n");
}

TEST(HashTable, IsUnchangedByAFailedInsertion) {
  ikey_sval_hash table(1, 1.0f, INTEGER_HASH_IDENTITY);
  const std::string text(40, 'x');
  table.insert(1, text);
  test::expectAllOrNothing([&] { table.insert(2, text); },
                           [&] { return std::string(table.getBucketCounts()) + table.value(2); });
}

TEST(HashTable, MayBeWalkedBySeveralThreads) {
  ikey_ival_hash table(2, 1.0f, INTEGER_HASH_IDENTITY);
  fill(table, {1, 2, 3});
  const auto walk = [&] { EXPECT_EQ(table.sumValues(), 6); };
  const std::jthread first(walk);
  const std::jthread second(walk);
}

}  // namespace
