#include "mem_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "owners.h"

namespace {

using MemFile = primitives::Owner<MEM_FILE, mfclose>;

TEST(MemFile, ReadsLinesAsFgetsDoes) {
  const MemFile file(mfopen("one\nlonger\nendXX", 14));
  char line[6];
  EXPECT_STREQ(mfgets(line, 1, file.get()), "");
  for (const char* expected : {"one\n", "longe", "r\n", "end"})
    EXPECT_STREQ(mfgets(line, sizeof line, file.get()), expected);
  EXPECT_EQ(mfgets(line, sizeof line, file.get()), nullptr);
}

TEST(MemFile, ReadsWholeItemsHoweverManyAreAskedFor) {
  const MemFile file(mfopen("0123456789", 10));
  char items[11] = "";
  EXPECT_EQ(mfread(items, 0x10000, 0x10000, file.get()), 0u);
  EXPECT_EQ(mfread(items, 4, 0x40000001, file.get()), 2u);
  EXPECT_STREQ(items, "01234567");
  EXPECT_EQ(mftell(file.get()), 8);
}

TEST(MemFile, SeeksOnlyWithinItsBytes) {
  const MemFile file(mfopen("0123456789", 10));
  const struct {
    long offset;
    int whence;
    int result;
    long position;
  } steps[] = {
      {3, SEEK_SET, 0, 3},          {-4, SEEK_CUR, -1, 3},        {-3, SEEK_CUR, 0, 0},
      {0, SEEK_END, 0, 10},         {1, SEEK_CUR, -1, 10},        {0, 3, -1, 10},
      {LONG_MAX, SEEK_CUR, -1, 10}, {LONG_MIN, SEEK_END, -1, 10}, {-1, SEEK_END, 0, 9},
  };
  for (const auto& [offset, whence, result, position] : steps) {
    EXPECT_EQ(mfseek(file.get(), offset, whence), result) << offset << " from " << whence;
    EXPECT_EQ(mftell(file.get()), position);
    EXPECT_EQ(mfeof(file.get()), position == 10);
  }
}

TEST(MemFile, RefusesBadFiles) {
  EXPECT_EQ(mfopen(nullptr, 1), nullptr);
  EXPECT_EQ(mfclose(nullptr), MEM_FILE_E_FAILED);

  MEM_FILE overrun{"ab", 2, 3};
  char buffer[4];
  for (MEM_FILE* file : {&overrun, static_cast<MEM_FILE*>(nullptr)}) {
    EXPECT_EQ(mfgets(buffer, 4, file), nullptr);
    EXPECT_EQ(mfread(buffer, 1, 1, file), 0u);
    EXPECT_EQ(mftell(file), MEM_FILE_E_FAILED);
    EXPECT_EQ(mfeof(file), MEM_FILE_E_FAILED);
    EXPECT_EQ(mfseek(file, 0, SEEK_SET), MEM_FILE_E_FAILED);
  }
}

}  // namespace
