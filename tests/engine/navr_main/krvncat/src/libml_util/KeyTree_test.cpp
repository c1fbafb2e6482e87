// The set and map classes, which all stand on KeyTree.

#include "KeyTree.h"

#include "VectorStr.h"
#include "ikey_Map.h"
#include "ml_probes.h"
#include "sTree.h"
#include "skey_Cval_Map.h"
#include "skey_dval_Map.h"
#include "skey_ival_Map.h"
#include "skey_sval_Map.h"
#include "test_files.h"
#include "test_process.h"
#include "treeVectorInts.h"

namespace {

using test::printedBy;

TEST(KeyTree, RaisesKeysWhoseSignedByteSumIsAMultipleOfFifteen) {
  EXPECT_TRUE(splay("-") && splay("") && splay("\xF1") && isplay(-30));
  EXPECT_FALSE(splay("a") || splay("\xF0") || isplay(1));

  skey_sval_Map map;
  for (const char* key : {"a", "b", "-"})
    map.insert(key, "v");
  EXPECT_PRINTS(map.print(TREE_PRE_ORDER), "-\tv\na\tv\nb\tv\n");
}

TEST(KeyTree, LogsBadPrintArguments) {
  ml::KeyTree tree;
  tree.add("a", {}, false);
  EXPECT_LOGS(EXPECT_EQ(tree.fprint_TreeRec(stderr, 3, 10), 1),
              "fprint_TreeRec: bad traversal=3\nfprint_TreeRec: bad print_option=10\n");
}

TEST(SkeyIvalMap, InsertsAtTheRootEverMoreRarely) {
  skey_ival_Map map;
  std::vector<int> rootInsertions;
  for (int n = 1; n <= 56; ++n) {
    const std::string key = std::to_string(100 + n);
    map.insert(key.c_str(), n);
    if (n > 1 && printedBy([&] { map.print(true, TREE_PRE_ORDER); }).starts_with(key))
      rootInsertions.push_back(n);
    if (n == 3) {
      EXPECT_PRINTS(map.print(false, TREE_PRE_ORDER), "3\t103\n1\t101\n2\t102\n");
    }
  }
  EXPECT_EQ(rootInsertions, (std::vector{3, 6, 8, 12, 15, 20, 24, 30, 35, 42, 48, 56}));
}

TEST(SkeyIvalMap, ListsAndFreesManySortedKeysOnASmallStack) {
  const int count = test::isEmulated() ? 20'000 : 200'000;
  for (const int step : {1, -1}) {
    test::runOnSmallStack([&] {
      skey_ival_Map map;
      for (int i = 0; i < count; ++i)
        map.addto(std::to_string(500'000 + i * step).c_str(), 1, 1);
      EXPECT_LE(map.maxDepth(), 48);
      EXPECT_EQ(map.sumValues(), count);
      EXPECT_STREQ(map.sort_keys()[step > 0 ? 0 : count - 1], "500000");
    });
  }
}

TEST(SkeyIvalMap, LogsAbsentAndRepeatedKeysAndChangesNothing) {
  skey_ival_Map map;
  map.insert("a", 1);
  map.insert(nullptr, 1);
  EXPECT_LOGS(map.insert("a", 2), "skey_ival_Map::insert(a 2) - key in map\n");
  EXPECT_LOGS(map.insert_nowarning("a", 2), "");
  EXPECT_LOGS(EXPECT_EQ(map.value("A"), -1), "warning in skey_ival_Map::value key=A not in map\n");
  EXPECT_LOGS(EXPECT_EQ(map.value("b", 7), 7), "");
  EXPECT_LOGS(map.addto("b", 1), "warning in skey_ival_Map::addto key=b not in map\n");
  EXPECT_LOGS(map.delete_key("b"), "error in delete_TreeRec root==NULL\n");
  EXPECT_EQ(map.size(), 1);
  EXPECT_EQ(map.value("a"), 1);
}

TEST(SkeyIvalMap, IgnoresCaseOnRequestAndRanksByValue) {
  skey_ival_Map map;
  EXPECT_EQ(map.sort_values(), nullptr);
  map.set_map_IC().insert("Zed", INT_MAX);
  map.insert("amp", INT_MIN);
  map.addto("Mid", 5, 1);
  map.addto("MID", 5, 1);
  EXPECT_PRINTS(map.print(true, TREE_IN_ORDER), "amp\t-2147483648\nMid\t6\nZed\t2147483647\n");
  EXPECT_EQ(map.valuen("middle", 3), 6);
  EXPECT_FALSE(map.in_mapn("middle", 4));

  const ml::Block<StringiScore> scores(map.sort_values());
  EXPECT_EQ(std::string(scores[0].key) + scores[1].key + scores[2].key, "ZedMidamp");
}

TEST(SkeyIvalMap, ReadsAndWritesFiles) {
  const test::TempDir dir;
  const std::string path = dir.write("in", "b=2\n#\nb\t3\nc\tx\nbare\na\t-1\n");
  skey_ival_Map strict;
  EXPECT_EQ(strict.readfile(path.c_str(), true), ML_READ_E_FAILED);
  EXPECT_EQ(strict.size(), 1);

  skey_ival_Map map;
  EXPECT_LOGS(EXPECT_EQ(map.readfile(path.c_str(), false), ML_READ_OK),
              "warning: duplicated key file=" + path + " line 3: b\nwarning: bad # file=" + path +
                  " line 4: c\nwarning: no tab file=" + path + " line 5: bare\n");
  map.writefile(path.c_str());
  EXPECT_EQ(test::readFile(path), "a\t-1\nb\t2\n");
  EXPECT_EQ(map.readfile("/no", false), ML_READ_E_FAILED);
}

TEST(SkeyDvalMap, ReadsRanksAndPrints) {
  const test::TempDir dir;
  const std::string path = dir.write("in", "0.25\ta\n0.5\tb\n9\ta\n");
  skey_dval_Map map;
  EXPECT_LOGS(map.readfile(path.c_str(), false),
              "warning: duplicated key file=" + path + " line 3: a\n");
  EXPECT_LOGS(map.insert("a", 2), "skey_dval_Map::insert(a,    2.000) - key in map\n");
  EXPECT_EQ(map.value("c"), -1.0);
  EXPECT_PRINTS(map.print(false), "0.250000\ta\n0.500000\tb\n");
  EXPECT_STREQ(ml::Block<StringScore>(map.sort_values())[0].key, "b");
}

TEST(SkeySvalMap, ReadsValuesAsTheyStand) {
  const std::string text = "k=a=b\nk\tagain\n pad = x \n";
  skey_sval_Map map;
  EXPECT_PRINTS(map.print(), "skey_sval_Map is empty\n");
  EXPECT_LOGS(map.readmem(text.data(), text.size()), "warning: duplicated key line 2: k\n");
  EXPECT_STREQ(map.value("k"), "a=b");
  EXPECT_STREQ(map.value(" pad "), " x ");
  EXPECT_EQ(map.value("pad"), nullptr);
}

TEST(SkeySvalMap, ShufflesASortedFile) {
  const test::TempDir dir;
  const std::string path = dir.write("in", "a\nb\nc\nd\ne\n");
  std::string expected;
  for (const int index : {2, 3, 1, 4, 0}) {
    expected += "warning: no tab file=" + path + " line " + std::to_string(index) + ": " +
                static_cast<char>('a' + index) + "\n";
  }
  skey_sval_Map map;
  EXPECT_LOGS(EXPECT_EQ(map.readSortedFile(path.c_str()), ML_READ_OK), expected);

  map.readSortedFile(dir.write("one", "k=v").c_str());
  EXPECT_STREQ(map.value("k"), "v");
}

TEST(SkeyCvalMap, KeepsTheFirstCountOfEachInnerString) {
  skey_Cval_Map map(false);
  map.insert("alt", "logo", 3);
  map.insert("ALT", "LOGO", 9);
  map.insert_vn("alt", "banner", 3);
  map.insert(7, "x");
  map.insert("7", 8);
  EXPECT_LOGS(map.insert("k", nullptr), "warning skey_Cval_Map::insert Csvalue == NULL\n");

  EXPECT_PRINTS(map.print(), "===== 7 =====\n8\t1\nx\t1\n===== alt =====\nban\t1\nlogo\t3\n");
  EXPECT_TRUE(map.in_map(7, "X"));
  EXPECT_EQ(map.value("src", "logo", -5), -5);
  int count = 0;
  const ml::Block<skey_Cval_Map::Mapping> pairs(map.output_mapping(&count));
  ASSERT_EQ(count, 4);
  EXPECT_EQ(std::string(pairs[2].outer) + pairs[2].inner, "altban");
}

TEST(SkeyCvalMap, IsUnchangedByAFailedInsertion) {
  skey_Cval_Map map;
  map.insert("a", "x");
  const auto contents = [&] { return printedBy([&] { map.print(); }); };
  test::expectAllOrNothing([&] { map.insert("-", "x"); }, contents);
  test::expectAllOrNothing([&] { map.insert("a", "y"); }, contents);
}

TEST(SkeyCvalMap, ReadsSections) {
  const test::TempDir dir;
  const std::string path = dir.write("in", "early\t1\nfilename=f\nw\t\t4\nthe\t9\nx\ty\nbare\n");
  VectorStr exclude;
  exclude.AppendElem("the");
  skey_Cval_Map map;
  EXPECT_LOGS(map.readfile(path.c_str(), &exclude), "warning line 6 file " + path + "\n");
  EXPECT_PRINTS(map.print(), "===== f =====\nf\t1\nw\t4\nx\t-1\n");
}

TEST(IkeyMaps, KeepTheirKeysAsText) {
  ikey_sval_Map texts;
  for (const int key : {9, 10, INT_MIN})
    texts.insert(key, "v");
  EXPECT_LOGS(texts.insert(9, "w"), "ikey_sval_Map::insert(9 w) - key in map\n");
  EXPECT_PRINTS(texts.print(), "===============\n-2147483648\tv\n10\tv\n9\tv\n===============\n");
  EXPECT_EQ(texts.value(1), nullptr);

  ikey_ival_Map counts;
  counts.addto(15, 2, 10);
  counts.addto(15, 2, 10);
  EXPECT_LOGS(counts.insert(15, 4),
              "warning in insert_TreeRec key 15 inserted twice??? svalue= ivalue=4\n");
  EXPECT_EQ(counts.value(15), 12);
  EXPECT_EQ(counts.value(16), -1);
}

TEST(STree, CountsRepeatsOnlyWhenAskedTo) {
  sTree counting(true);
  for (const char* key : {"a", "b", "b"})
    EXPECT_LOGS(counting.insert(key), "");
  EXPECT_PRINTS(counting.print(false), "a\t1\nb\t2\ntotal 2 nodes\n");
  EXPECT_PRINTS(counting.print_sorted_by_count(1, true),
                "<TABLE BORDER=1>\n<TR> <TD>0</TD> <TD>b</TD> <TD>2</TD> </TR>\n</TABLE>\n");

  const test::TempDir dir;
  const std::string path = dir.write("in", "a\n#\na\n");
  sTree plain(false);
  EXPECT_LOGS(plain.readfile(path.c_str()), "warning: duplicated file=" + path + " line 3: a\n");
  EXPECT_PRINTS(plain.print(true),
                "<TABLE BORDER=1>\n<TR> <TD>a</TD> </TR>\n</TABLE>\ntotal 1 nodes\n");
}

TEST(TreeVectorInts, CollectsTheValuesOfEachKey) {
  treeVectorInts map;
  const auto contents = [&] { return printedBy([&] { map.print(); }); };
  EXPECT_EQ(contents(), "treeVectorInts is empty\n");
  test::expectAllOrNothing([&] { map.insert("b", 1); }, contents);
  map.insert("a", 2);
  map.insert("b", 3);
  map.insert(nullptr, 4);
  EXPECT_EQ(contents(), "b[0]=1\nb[1]=3\na[0]=2\n");

  map.delete_tviRec("b");
  EXPECT_EQ(map.value("b"), nullptr);
  EXPECT_EQ(map.value("a")->value(0), 2);
}

}  // namespace
