/*
 * Exercises the calls that act on the engine as a whole: start, stop, version and the engine's own
 * log. One test calls them before any start; the EngineTest ones begin with an engine already
 * running, and call start() when they also need an instance to classify with. The last runs a host
 * program as its own process and judges it by its output and status.
 */
#include <cstring>
#include <set>

#include "api_expectations.h"
#include "test_files.h"
#include "test_process.h"

using namespace test;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

TEST(StoppedEngine, RefusesEverythingSilently) {
  LogRecorder log;
  EXPECT_EQ(NAVR_initEng(nullptr, nullptr), -1);
  EXPECT_EQ(NAVR_initEng(log.callbacks(), &log), -1);

  NAVR_VERSION_INFO version;
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  EXPECT_EQ(NAVR_getEngineVersion(&version, sizeof version), -106);
  EXPECT_EQ(NAVR_enableEngineLog(1), -106);
  EXPECT_EQ(NAVR_createResource(&resource, 1), -106);
  // With no engine, even null arguments give -106; a running engine gives -1 for a null parameter.
  EXPECT_EQ(NAVR_createInstance(nullptr, nullptr, 0), -106);
  EXPECT_EQ(NAVR_uninitEng(), -106);
  // `log` was handed to the second start, so this shows that the refused start did not write to
  // the callbacks it was given.
  EXPECT_THAT(log.records(), IsEmpty());
}

TEST_F(EngineTest, StartsOnceAndStopsOnlyWithoutInstances) {
  EXPECT_THAT(log.texts(3),
              ElementsAre("Success to create Log device.", "Start to create NAVRE engine",
                          "Start to Initialize Engine Object", "Finish to Initialize Engine Object",
                          "Engine instance is created.", "Success to create NAVRE engine"));
  start(gamblingPattern());
  // These callbacks are null, yet the refusal lands in `log`: the running engine reports it
  // through the callbacks it was started with.
  const NAVR_LOG_CALLBACK_INFO silent = {};
  EXPECT_EQ(NAVR_initEng(&silent, nullptr), -105);
  EXPECT_THAT(log.records(),
              ElementsAre(FieldsAre(1, "NAVR_initEng", "NAVRE",
                                    "Failed to Create NAVRE engine. Engine is already created"),
                          FieldsAre(1, "NAVR_initEng", "NAVRE", "NAVRE ERROR: -105")));

  EXPECT_FAILS(NAVR_uninitEng(), -24, "due to non destroyed Instance");
  EXPECT_FAILS(NAVR_destroyInstance(instance.get()), -3807,
               "Fail to destroy instance. errno: -116.");
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
}

TEST_F(EngineTest, GivesItsVersion) {
  NAVR_VERSION_INFO version;
  // The fill makes untouched bytes visible: 'x' must survive the refused size, and none may remain
  // after success, since the gaps are expected to be zero.
  std::memset(&version, 'x', sizeof version);
  EXPECT_FAILS(NAVR_getEngineVersion(nullptr, 268), -1, "due to invalid parameter");
  EXPECT_FAILS(NAVR_getEngineVersion(&version, 267), -23, "size (268) and its actual size (267).");
  EXPECT_EQ(version.version[0], 'x');

  ASSERT_EQ(NAVR_getEngineVersion(&version, 268), 1);
  // Three little-endian 32-bit numbers come first: 1, 0 and 0x3f5, which is 1013. Two zero-padded
  // texts of 128 bytes follow, from 12 to 140 and from 140 to 268.
  std::string expected = fromHex(
                             "01000000"
                             "00000000"
                             "f5030000") +
                         "1.0.1013";
  expected.resize(140);
  expected += "Centos5.8 x86";
  expected.resize(268);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&version), sizeof version), expected);
}

TEST_F(EngineTest, SwitchesItsLogApartFromTheInstances) {
  start(gamblingPattern());
  const auto devicesHeardFrom = [&] {
    log.clear();
    classify(kCasinoUrl);
    std::set<std::string> devices;
    for (const LogRecorder::Record& record : log.records())
      devices.insert(record.device);
    return devices;
  };

  EXPECT_EQ(NAVR_enableEngineLog(0), 1);
  EXPECT_THAT(log.records(), IsEmpty());
  EXPECT_THAT(devicesHeardFrom(), ElementsAre("NAVRE_I#0_C#0"));
  EXPECT_EQ(NAVR_enableInstanceLog(instance.get(), 0), 1);
  EXPECT_THAT(devicesHeardFrom(), IsEmpty());
  // A value other than 1 also turns the log on. The instance's log is still off, so only the
  // engine is heard afterwards.
  EXPECT_EQ(NAVR_enableEngineLog(7), 1);
  EXPECT_THAT(log.texts(3), ElementsAre("Caller sets engine level logging to enabled."));
  EXPECT_THAT(devicesHeardFrom(), ElementsAre("NAVRE"));
}

TEST(SharedLibrary, ServesAHostWrittenInC) {
  const TempDir directory;
  writePattern(directory.path(), gamblingPattern());
  const ProcessResult run = runProgram({C_HOST, directory.path(), kCasinoUrl});
  EXPECT_EQ(run.out, "Gambling 81\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
