#include "skey_hash.h"

#include "ml_probes.h"
#include "test_files.h"

namespace {

TEST(SkeyHash, HashFunctionsGiveTheKnownValues) {
  const skey_ival_hash fnv(1, 0.0f, STRING_HASH_FNV_1A);
  EXPECT_EQ(fnv.hash(""), 0x811C9DC5u);
  EXPECT_EQ(fnv.hash("foobar"), 0xBF9CF968u);
  EXPECT_EQ(fnv.hash("\xCC\x24\x31\xC4"), 0u);

  const skey_ival_hash base31(1, 0.0f, STRING_HASH_BASE_31);
  EXPECT_EQ(base31.hash("ab"), 3105u);
  EXPECT_EQ(base31.hash("a\xFF"), 97u * 31 - 1);
}

TEST(SkeyHash, WorksWithAnUnknownHashType) {
  skey_ival_hash table(8, 0.0f, static_cast<STRING_HASH_TYPE>(9));
  EXPECT_LOGS(table.insert("a", 1), "ERROR: skey_hash: no hash function defined for type 9\n");
  table.insert("ab", 2);
  EXPECT_EQ(table.maxElementsPerBucket(), 2u);
  EXPECT_EQ(table.value("a"), 1);
}

TEST(SkeyHash, ReadsNumbersAndWarnsOfBadLines) {
  const std::string text = "a\t1.5\r\n#x\t1\n\nb=2\nc\td\nbare\na\t9\ne=f\t-.5\ng\t-99999";
  const test::TempDir dir;
  const std::string path = dir.write("weights", text);
  skey_dval_hash fromMemory(4, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);
  skey_dval_hash fromFile(4, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);

  EXPECT_LOGS(EXPECT_EQ(fromMemory.readmem(text.data(), text.size(), true), ML_READ_OK),
              "warning: bad number value on line 5: c\n"
              "warning: no tab line 6: bare\n"
              "warning: bad number value on line 9: g\n");
  EXPECT_LOGS(EXPECT_EQ(fromFile.readfile(path.c_str(), true), ML_READ_OK),
              "warning: file=" + path + " bad number value on line 5: c\n" +
                  "warning: no tab file=" + path + " line 6: bare\n" + "warning: file=" + path +
                  " bad number value on line 9: g\n");
  for (skey_dval_hash* table : {&fromMemory, &fromFile}) {
    EXPECT_EQ(table->numElements(), 3u);
    EXPECT_EQ(table->value("a"), 1.5);
    EXPECT_EQ(table->value("b"), 2);
    EXPECT_EQ(table->value("e=f"), -0.5);
    EXPECT_EQ(table->value("c"), -1.0);
  }

  fromMemory.readmem("0.25\tword", 9, false);
  EXPECT_EQ(fromMemory.value("word"), 0.25);
  EXPECT_LOGS(EXPECT_EQ(fromFile.readfile("/no", true), ML_READ_E_FAILED), "");
  EXPECT_EQ(fromMemory.readmem(nullptr, 1, true), ML_READ_E_FAILED);
}

TEST(SkeyHash, ReadsTextsAndCutsOverlongLines) {
  const std::string text = "k\tone\ttwo\nk=again\nlong=" + std::string(2042, 'x') + "rest=\n";
  skey_sval_hash table(4, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);
  EXPECT_LOGS(table.readmem(text.data(), text.size()), "warning: duplicated key line 2: k\n");
  EXPECT_EQ(table.value("k"), "one\ttwo");
  EXPECT_EQ(table.value("long").size(), 2042u);
  EXPECT_TRUE(table.in_map("rest"));
  EXPECT_EQ(table.value("absent"), "");
}

}  // namespace
