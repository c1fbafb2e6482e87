#include "ml_log.h"

#include <gmock/gmock.h>

#include "ml_probes.h"
#include "test_files.h"

namespace {

TEST(MlLog, IsSilentUntilAnOutputIsChosen) {
  ml_log& log = *ml_log::get_ml_log();
  EXPECT_PRINTS(EXPECT_EQ(log.write_log("lost"), ML_LOG_E_NOT_WRITTEN), "");
  int evaluations = 0;
  ML_LOG("%d", ++evaluations);
  EXPECT_EQ(evaluations, 0);

  EXPECT_PRINTS(log.set_log_type(LOG_TYPE_STDOUT), "");
  EXPECT_PRINTS(EXPECT_EQ(log.write_log("%s", std::string(3000, 'x').c_str()), ML_LOG_OK),
                std::string(2047, 'x'));
  EXPECT_PRINTS(log.set_file_name(nullptr, true), "logging error. set_file_name(NULL)\n");
  EXPECT_PRINTS(log.set_log_type(LOG_TYPE_NONE), "log ending. set_log_type(0)\n");
}

TEST(MlLog, AppendsToItsFile) {
  const test::TempDir dir;
  const std::string path = dir.write("log", "old");
  const std::string unreachable = dir.file("no/log");
  ml_log& log = *ml_log::get_ml_log();

  log.set_file_name(path.c_str(), true);
  ML_LOG("a%d", 1);
  ML_LOG("%s", "100%s");
  log.set_file_name(unreachable.c_str(), false);
  EXPECT_EQ(log.write_log("lost"), ML_LOG_E_NOT_WRITTEN);
  log.set_log_type(LOG_TYPE_NONE);

  EXPECT_EQ(test::readFile(path), "a1100%slog ending. set_file_name(" + unreachable + ")\n");
}

TEST(LogMessage, StampsALineForTheFileAndForStandardError) {
  const test::TempDir dir;
  const std::string path = dir.write("log", "old\n");
  testing::internal::CaptureStderr();
  log_message(path.c_str(), true, "%s %d", "text", 7);
  const std::string echoed = testing::internal::GetCapturedStderr();

  EXPECT_THAT(echoed, testing::MatchesRegex(
                          "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] [0-9:]{8} [0-9]{4}\ttext 7\n"));
  EXPECT_EQ(test::readFile(path), "old\n" + echoed);
}

}  // namespace
