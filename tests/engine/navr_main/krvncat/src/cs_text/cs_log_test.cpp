#include "cs_log.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>
#include <vector>

#include "test_files.h"

namespace {

using testing::MatchesRegex;

constexpr char kLogModule[] = "mhash";
const std::string kTime = R"(\[[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\] )";

void writeEachLevel() {
  CS_LOG_ERROR("e%d", 1);
  CS_LOG_WARN("w");
  CS_LOG_INFO("i");
  CS_LOG_DEBUG("d");
}

class CsLog : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CS_LOG_logToFile(path.c_str()), CS_TEXT_OK); }
  void TearDown() override {
    CS_LOG_setLogType(0);
    CS_LOG_logToDef();
  }

  test::TempDir dir;
  std::string path = dir.file("log");
};

TEST_F(CsLog, WhileOffTakesNoLockAndEvaluatesNothing) {
  int evaluations = 0;
  ASSERT_EQ(CS_LOG_lock(), CS_TEXT_OK);
  EXPECT_EQ(CS_FAIL("%d", ++evaluations), CS_TEXT_E_FAILED);
  ASSERT_EQ(CS_LOG_unlock(), CS_TEXT_OK);

  EXPECT_EQ(evaluations, 0);
  EXPECT_EQ(test::readFile(path), "");
}

TEST_F(CsLog, WritesOnlyTheChosenLevels) {
  CS_LOG_setLogType(6);
  writeEachLevel();
  CS_LOG_setLogType(0xE0 | 24);
  EXPECT_EQ(gCSLogType, 24);
  writeEachLevel();

  const std::string head = kTime + R"(\[mhash\] writeEachLevel: )";
  EXPECT_THAT(test::readFile(path), MatchesRegex(head + "ERROR: e1\n" + head + "WARN: w\n" + head +
                                                 "INFO: i\n" + head + "DEBUG: d\n"));
}

TEST_F(CsLog, KeepsItsOutputWhenANewOneFailsAndAppendsToAnOldFile) {
  CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
  EXPECT_EQ(CS_LOG_logToFile(dir.file("no/log").c_str()), CS_TEXT_E_FAILED);
  const std::string log = test::readFile(path);
  EXPECT_THAT(log,
              MatchesRegex(kTime + "CS_LOG_logToFile: ERROR: open failed: .*/no/log: No .*\n"));

  CS_LOG_logToDef();
  EXPECT_EQ(CS_LOG_logFileSize(), 0);
  CS_LOG_logToFile(path.c_str());
  EXPECT_EQ(CS_LOG_logFileSize(), static_cast<int64_t>(log.size()));
}

TEST_F(CsLog, LinesOfSeveralThreadsDoNotInterleave) {
  CS_LOG_setLogType(CS_LOG_LEVEL_WARN);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([] {
        for (int round = 0; round < 200; ++round)
          writeEachLevel();
      });
    }
  }

  std::istringstream log(test::readFile(path));
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines)
    ASSERT_EQ(line.substr(21), " [mhash] writeEachLevel: WARN: w");
  EXPECT_EQ(lines, 800);
}

}  // namespace
