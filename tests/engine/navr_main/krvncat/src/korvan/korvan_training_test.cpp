/*
 * Builds a model from a category list, a vocabulary, one score file per category and a testkit,
 * all written to a temporary directory. One test compares the dumped model byte for byte with an
 * expected one. The others damage one input at a time or make one allocation fail, and check that
 * the build reports it. The fixture writes a good set of files before each test, and build() reads
 * them into its model.
 */
#include <gtest/gtest.h>

#include "allocation_probe.h"
#include "cs_error_log.h"
#include "cs_korvan.h"
#include "test_files.h"
#include "test_model.h"

namespace {

class Training : public testing::Test {
 protected:
  Training() { writeFiles(); }
  ~Training() override { CS_KORVAN_freePattern(&m_model); }

  void writeFiles() const {
    m_dir.write("list", "65_sports\r\ndrop 3_adult\n  11_gambling ");
    m_dir.write("vocab.map", "zebra\t1\n\xC3\xA9t\xC3\xA9\t2\napple\n");
    m_dir.write("train.65_sports.scores", "1\t999\nmodel->b\t7\n3\t40000\n 1\t-2 \r\n");
    m_dir.write("train.11_gambling.scores", "\n2\t-99999999999\n4\t6\n");
    m_dir.write("testkit",
                "# krvncat-testkit\n\n# note\nmango\t65_sports\t40000\napple\t11_gambling\t-5\n");
  }

  int build() {
    return CS_KORVAN_loadRawModel(&m_model, 77, "a name that is longer than 31 characters", 0, 2, 3,
                                  9, m_list.c_str(), m_dir.path().c_str(), m_testkit.c_str());
  }

  // Must stay ahead of m_list and m_testkit, whose initializers call it. The constructor's body
  // writes the files after all members exist.
  test::TempDir m_dir;
  std::string m_list = m_dir.file("list");
  std::string m_testkit = m_dir.file("testkit");
  CS_KORVAN_MODEL m_model{};
};

TEST_F(Training, SortsFeaturesAndClampsWeights) {
  // The vocabulary numbers zebra 1, the accented word 2 and apple 3; the testkit adds mango as 4
  // and a second apple as 5. Sorting keeps the vocabulary's apple first. Score 3 of 65_sports,
  // 40000, is thus clamped to 32767 in the first apple's place, and the testkit's -5 for
  // 11_gambling lands in the second's. The weight of model->b becomes the bias 7. The dropped
  // category does not appear, and the name is cut to 31 characters.
  const test::Model expected = {
      .features = {"apple", "apple", "mango", "zebra", "\xC3\xA9t\xC3\xA9"},
      .categories = {{65, {7, 32767, 0, 32767, -2, 0}}, {11, {0, 0, -5, 6, 0, -32768}}},
      .segmentationType = 2,
      .minimum = 3,
      .maximum = 9,
      .reserved = 77,
      .name = "a name that is longer than 31 c"};

  ASSERT_EQ(build(), 0);
  ASSERT_EQ(CS_KORVAN_dumpPattern(&m_model, m_dir.file("model").c_str()), 0);
  EXPECT_EQ(test::toHex(test::readFile(m_dir.file("model"))), test::toHex(expected.file()));
}

TEST_F(Training, SaysWhatIsWrongWithAFile) {
  const std::string kit = "# krvncat-testkit\n";
  const char* scores = "train.65_sports.scores";
  const struct {
    const char* name;
    std::string content;
    std::string message;
  } cases[] = {
      {"list", "65sports_x", "Invalid category file name 65sports_x"},
      {"list", "65", "Invalid category file name 65"},
      {"list", "1_x", "Failed to open score file [" + m_dir.file("train.1_x.scores") + "]"},
      {"testkit", "", "Failed to read testkit file [" + m_testkit + "]"},
      {"testkit", "# kit", "Invalid testkit file [" + m_testkit + "], incorrect header line"},
      {"testkit", kit + "a\t1", "Invalid testkit format in line [a\t1]"},
      {"testkit", kit + "\tb\t1", "Empty testkit in line [b\t1]"},
      {"testkit", kit + "a\t\t1", "Empty testkit category name in line [a\t\t1]"},
      {"testkit", kit + "a\tb\t1x", "invalid testkit weight in line [a\tb\t1x]"},
      {"testkit", kit + "a\tb\t1",
       "Unused testkit: feature #4 [a] of category #-1 [b], weight = 1"},
      {scores, "", "Failed to read score file [" + m_dir.file(scores) + "]"},
      {scores, "\n6\t1", "invalid index in line [6\t1]"},
      {scores, "\n-1\t1", "invalid index in line [-1\t1]"},
      {scores, "\n1 \t1", "invalid index in line [1 \t1]"},
      {scores, "\n1", "invalid index in line [1]"},
      {scores, "\nmodel->b\t0.5", "invalid weight in line [model->b\t0.5]"},
  };
  for (const auto& c : cases) {
    // Restores the good files first, so that only the file of this case is wrong.
    writeFiles();
    m_dir.write(c.name, c.content);
    EXPECT_CS_FAILURE(build(), c.message);
    EXPECT_EQ(m_model.data, nullptr);
  }
}

TEST_F(Training, FailsCleanlyWhicheverAllocationFails) {
  // Makes a later allocation fail in each round, until a build gets through without reaching the
  // failing one. Every round before that must return -1.
  for (size_t failAt = 0;; ++failAt) {
    const test::AllocationProbe probe(failAt);
    const int rc = build();
    ASSERT_EQ(rc, probe.hasFailed() ? -1 : 0) << failAt;
    if (rc == 0)
      break;
  }
}

}  // namespace
