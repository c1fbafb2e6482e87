#include "VectorStr.h"

#include <stdexcept>

#include "ml_probes.h"
#include "test_files.h"

namespace {

std::string lines(const VectorStr& vector) {
  return test::printedBy([&] { vector.print(); });
}

TEST(VectorStr, LeavesSkippedEntriesEmptyAndChecksIndexes) {
  VectorStr vector(0);
  vector.readList("stale,stale", ',', 0);
  vector.clear();
  vector.setByIndex(3, "abc", 2);
  vector.AppendInt(-7);
  vector.AppendElem(nullptr);
  vector.delete_element(0);
  EXPECT_EQ(lines(vector), "\n\nab\n-7\n");

  int length = -1;
  EXPECT_STREQ(vector.valuen(4, &length), "");
  EXPECT_EQ(length, 0);
  EXPECT_THROW(vector.value(5), std::out_of_range);
  EXPECT_THROW(vector.setByIndex(-1, "x", 1), std::out_of_range);
  EXPECT_THROW(vector.setByIndex(0, nullptr, 1), std::invalid_argument);
}

TEST(VectorStr, SurvivesFailedAllocationsAndReusesItsBuffers) {
  VectorStr vector(1);
  vector.AppendElem("a");
  test::expectAllOrNothing([&] { vector.AppendElem("second"); }, [&] { return lines(vector); });
  test::expectAllOrNothing([&] { vector.set(0, "longer"); }, [&] { return lines(vector); });

  const test::AllocationProbe probe;
  vector.clear();
  vector.AppendElem("first");
  vector.AppendElem("again");
  vector.setn(1, vector.value(1) + 1, 4);
  EXPECT_EQ(probe.count(), 0u);
  EXPECT_STREQ(vector.value(1), "gain");
}

TEST(VectorStr, SortsItselfToFindWholeEntries) {
  VectorStr vector;
  vector.readList("td,TR,,B,body,a,br", ',', 0);
  EXPECT_EQ(vector.find_index("tr"), -1);
  EXPECT_EQ(lines(vector), "\nB\nTR\na\nbody\nbr\ntd\n");

  vector.setIgnoreCase();
  int index = 0;
  for (const char* text : {"", "A", "b", "BODY", "Br", "TD", "tr"})
    EXPECT_EQ(vector.find_index(text), index++) << text;
  EXPECT_EQ(vector.find_index("bod"), -1);
  EXPECT_EQ(vector.find_indexn("bread", 2), 4);

  const char* numbers[] = {"2147483647", "10", "x", "9", "-2147483648"};
  vector.clear();
  vector.readargv(5, numbers);
  vector.sort_numeric();
  EXPECT_EQ(lines(vector), "-2147483648\nx\n9\n10\n2147483647\n");
}

TEST(VectorStr, ReadsTheSameLinesFromFileAndMemory) {
  const std::string text = "a\t\tb\r\n#c\n\nd#\ne";
  const test::TempDir dir;
  const std::string path = dir.write("lines", text);
  const struct {
    const char* prefix;
    int field;
    const char* expected;
  } cases[] = {{nullptr, -1, "a\t\tb\ne\n"}, {nullptr, 1, "b\n"}, {"_", 0, "_a\n_#c\n_\n_e\n"}};

  for (const auto& [prefix, field, expected] : cases) {
    VectorStr fromFile;
    VectorStr fromMemory;
    EXPECT_EQ(fromFile.readfile(path.c_str(), prefix, field), ML_READ_OK);
    EXPECT_EQ(fromMemory.readmem(text.data(), text.size(), prefix, field), ML_READ_OK);
    EXPECT_EQ(lines(fromFile), expected);
    EXPECT_EQ(lines(fromMemory), expected);
  }
  EXPECT_LOGS(EXPECT_EQ(VectorStr().readfile("/no"), ML_READ_E_FAILED),
              "VectorStr::readfile: cannot open /no\n");
}

TEST(VectorStr, ReadsUpToAnEndMarker) {
  MEM_FILE memory{"a\n#end\nb\n", 9, 0};
  VectorStr vector;
  EXPECT_EQ(vector.readmem(&memory, "#end", nullptr, VectorStr::kWholeLine), ML_READ_OK);
  EXPECT_EQ(lines(vector), "a\n");
  EXPECT_EQ(vector.readmem(&memory, "#end", nullptr, VectorStr::kWholeLine), ML_READ_E_FAILED);
  EXPECT_EQ(lines(vector), "a\nb\n");
}

}  // namespace
