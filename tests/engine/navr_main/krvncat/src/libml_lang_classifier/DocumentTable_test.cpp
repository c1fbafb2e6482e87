/*
 * Compares the order in which DocumentTable lists n-grams with the order a chained hash table
 * gives them. The same n-grams go into both, and arrange() is told the bucket count the chained
 * table started with.
 */
#include "DocumentTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The chained table itself is the reference, through no doubling and through many.
TEST(DocumentTable, KeepsTheOrderOfTheChainedTable) {
  std::minstd_rand random;
  const auto randomNgram = [&] {
    // Twelve letters, two of them above ASCII, make 12 * 12 * 12 = 1728 n-grams, so 2000 draws
    // must repeat some.
    const auto letter = [&] { return "abcdefghij\xC3\xFF"[random() % 12]; };
    return std::string{letter(), letter(), letter()};
  };

  skey_dval_hash tokens(100, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);
  for (int i = 0; i < 1500; ++i)
    tokens.insert(randomNgram(), 1);
  NgramWeights weights;
  weights.addLanguage(0, tokens);
  weights.seal();

  DocumentTable table(2);
  for (const unsigned buckets : {1, 7, 700, 5000}) {
    skey_ival_hash reference(buckets, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);
    table.clear();
    for (int i = 0; i < 2000; ++i) {
      const std::string ngram = randomNgram();
      reference.addto(ngram, 1, 1);
      table.add(packText(ngram));
    }
    table.arrange(weights, buckets);

    std::vector<std::pair<PackedText, int>> expected;
    std::vector<std::pair<PackedText, int>> arranged;
    for (auto entry = reference.getIterator(); entry.getNext();) {
      // The table lists only n-grams that have weights, yet total() still counts all 2000 that
      // were added.
      if (tokens.in_map(entry.getKey()))
        expected.emplace_back(packText(entry.getKey()), entry.getValue());
    }
    for (const DocumentTable::KnownNgram& known : table.known())
      arranged.emplace_back(known.text, known.count);
    EXPECT_EQ(arranged, expected) << buckets;
    EXPECT_EQ(table.total(), 2000U);
  }
}

}  // namespace
