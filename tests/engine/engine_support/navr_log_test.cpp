#include "navr_log.h"

#include <gmock/gmock.h>

#include <string>

#include "log_recorder.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

using Derive = int (*)(NAVR_LOG_DEVICE**, const NAVR_LOG_DEVICE*, const char*, int);

LogDeviceOwner derive(Derive how, const NAVR_LOG_DEVICE* parent, const char* name, int length = 1) {
  NAVR_LOG_DEVICE* device = nullptr;
  EXPECT_EQ(how(&device, parent, name, length), 1);
  return LogDeviceOwner(device);
}

TEST(Log, HandsTheHostItsArgumentsInOrder) {
  static std::string seen;
  static int filterCalls;
  const NAVR_LOG_CALLBACK_INFO callbacks = {
      [](int level, const char* function, const char* file, int line, const char* device,
         int unused, const char* text, int length) {
        seen = testing::PrintToString(std::tuple(level, std::string(function), std::string(file),
                                                 line, std::string(device), unused,
                                                 std::string(text), length));
        return 0;
      },
      [](int) { return ++filterCalls; }, 7};
  NAVR_LOG_DEVICE* device = nullptr;
  EXPECT_EQ(navr_createLogDevice(&device, &callbacks, sizeof callbacks + 1, "D", 1), -23);
  ASSERT_EQ(navr_createLogDevice(&device, &callbacks, sizeof callbacks, "Device", 1), 1);
  const LogDeviceOwner owner(device);
  EXPECT_EQ(device->record->enabled, 1);

  navr_writeLog(2, "a.cpp", 9, "work", device, "%s=%d", "n", 42);
  EXPECT_EQ(seen, R"((2, "work", "a.cpp", 9, "Device", 0, "n=42", 4))");
  NAVR_WARNING(device, "again");
  EXPECT_EQ(filterCalls, 2);
}

TEST(Log, CutsLongNamesAndTexts) {
  test::LogRecorder log;
  const std::string text(10'000, 'x');
  const LogDeviceOwner device = derive(navr_cloneLogDevice, log.device(), text.c_str());
  NAVR_ERROR(device.get(), "%s", text.c_str());
  EXPECT_THAT(log.records(),
              ElementsAre(FieldsAre(1, "TestBody", text.substr(0, 255), text.substr(0, 8191))));

  EXPECT_STREQ(derive(navr_cloneLogDevice, log.device(), "name", 0)->name, "");
  EXPECT_STREQ(derive(navr_inheritLogDevice, log.device(), nullptr)->name, "");
  EXPECT_EQ(navr_getLogDeviceName(nullptr), nullptr);
}

TEST(Log, DoesNotEvaluateARefusedRecord) {
  test::LogRecorder log;
  log.setHighestLevel(1);
  NAVR_LOG_CALLBACK_INFO withoutFilter = *log.callbacks();
  withoutFilter.filter = nullptr;
  NAVR_LOG_DEVICE* silent = nullptr;
  ASSERT_EQ(navr_createLogDevice(&silent, &withoutFilter, sizeof withoutFilter, "S", 1), 1);
  const LogDeviceOwner owner(silent);
  navr_enableLogDevice(silent, 1);

  int evaluations = 0;
  NAVR_WARNING(log.device(), "%d", ++evaluations);
  NAVR_ERROR(silent, "%d", ++evaluations);
  EXPECT_EQ(NAVR_FAIL(nullptr, -7, "%d", ++evaluations), -7);
  navr_writeLog(2, "", 0, "", log.device(), "refused");
  EXPECT_EQ(evaluations, 0);
  EXPECT_THAT(log.records(), IsEmpty());
}

TEST(Log, ACloneHasItsOwnSwitchAndAnHeirSharesOne) {
  test::LogRecorder log;
  const LogDeviceOwner clone = derive(navr_cloneLogDevice, log.device(), "clone");
  derive(navr_inheritLogDevice, clone.get(), "short-lived");
  const LogDeviceOwner heir = derive(navr_inheritLogDevice, clone.get(), "heir");

  navr_enableLogDevice(clone.get(), 0);
  for (const NAVR_LOG_DEVICE* device : {log.device(), clone.get(), heir.get()})
    NAVR_ERROR(device, "first %s", device->name);
  navr_enableLogDevice(heir.get(), 7);
  NAVR_ERROR(clone.get(), "second clone");
  EXPECT_THAT(log.takeErrors(), ElementsAre("first TEST", "second clone"));
}

}  // namespace
