#include "Instance.h"

#include <gmock/gmock.h>

#include <array>
#include <utility>
#include <vector>

#include "Engine.h"
#include "InstanceFactory.h"
#include "LookupContext.h"
#include "Released.h"
#include "infra_doubles.h"
#include "log_recorder.h"
#include "test_fileset.h"

using namespace QV::Infra;
using test::FakeHandler;
using testing::ElementsAre;

namespace {

// No public path can break the lock of an instance's table of contexts. An explicit instantiation
// may name a private member, and so hands the test that lock.
using LockMember = CS_RWMUTEX* Instance::*;
LockMember contextListLock();
template <LockMember member>
struct ContextListLock {
  friend LockMember contextListLock() { return member; }
};
template struct ContextListLock<&Instance::m_listLock>;

class InstanceTest : public testing::Test {
 protected:
  InstanceTest() { EXPECT_EQ(engine.init(log.device()), 1); }

  int create(ContextFactory contexts = nullptr, ResourceManagerFactory managers = nullptr) {
    const NAVR_INSTANCE_CREATE_PARAM param = {contexts, managers, &engine};
    IInstance* created = nullptr;
    const int rc = QV::App::createInstance(log.device(), &param, sizeof param, &created);
    instance.reset(created);
    return rc;
  }

  test::LogRecorder log;
  Engine engine;
  Released<IInstance> instance;
};

TEST_F(InstanceTest, IsNotMadeWithoutAResourceManager) {
  EXPECT_EQ(create(nullptr, [](auto...) { return 1; }), -115);
  EXPECT_EQ(instance, nullptr);
  EXPECT_THAT(log.takeErrors(),
              ElementsAre("Fail to create Resource Manager. Returned m_pResourceMgr is NULL",
                          "Failed to initialize Instance object. errno: -115."));
}

TEST_F(InstanceTest, LeavesNothingOfAContextThatFails) {
  const struct {
    ContextFactory factory;
    int result;
    const char* error;
  } kCases[] = {
      {[](auto...) { return -3; }, -3, "Failed to create Context object (TEST_C#0). errno: -3."},
      {[](auto...) { return 1; }, -115, "(TEST_C#0). return NULL lookupContext."},
      {[](auto, auto, auto, ILookupContext** context) {
         *context = new LookupContext;
         return (*context)->setContextID(5);
       },
       -3812, "(TEST_C#0) to context list. errno: -105."},
  };
  for (const auto& [factory, result, error] : kCases) {
    ASSERT_EQ(create(factory), 1);
    ILookupContext* context = nullptr;
    NAVR_LOG_DEVICE* device = nullptr;
    EXPECT_EQ(instance->createContext(&context, &device), result);
    EXPECT_TRUE(log.has(1, error)) << error;
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(instance.release()->release(), 1);
  }
}

TEST_F(InstanceTest, StaysWhileItCannotLockItsContexts) {
  ASSERT_EQ(create(), 1);
  CS_RWMUTEX*& lock = static_cast<Instance&>(*instance).*contextListLock();
  CS_RWMUTEX* const kept = std::exchange(lock, nullptr);
  const int released = instance->release();
  if (released == 1)
    instance.release();  // It is gone, even though it could not tell whether it had contexts.
  ASSERT_EQ(released, -116);
  EXPECT_THAT(log.takeErrors(),
              ElementsAre("Failed to lock on context list due to mutex not exist",
                          "Failed to release context list due to non non-removed context"));

  lock = kept;
  EXPECT_EQ(instance.release()->release(), 1);
}

TEST_F(InstanceTest, RefusesOptionDataThatIsNotWholeRecords) {
  ASSERT_EQ(create(), 1);
  FakeHandler options(1);
  options.data = test::littleEndian(0) + test::littleEndian(3) + test::littleEndian(0);
  FakeHandler pattern(3, &options);
  EXPECT_EQ(instance->setResourceByType(1, &pattern, nullptr, nullptr), -413);
  NAVR_SCAN_MODE_ID mode = 0;
  engine.getOption()->getScanMode(&mode);
  EXPECT_EQ(mode, 2u);

  // This swap would wait for ever if the records had not been handed back.
  FakeHandler next(3);
  IResourceHandler* previous = nullptr;
  EXPECT_EQ(instance->setResourceByType(1, &next, &previous, nullptr), 1);
  EXPECT_EQ(previous, &pattern);
  EXPECT_EQ(instance->getResourceByType(1), &next);
  EXPECT_EQ(instance->getResourceByType(2), nullptr);
  EXPECT_EQ(instance->setResourceByType(2, &pattern, nullptr, nullptr), 0);
}

// A swap only collects the records that it checked; applyOptions writes them.
TEST_F(InstanceTest, AppliesNoRecordOfAPatternThatHasARefusedOne) {
  ASSERT_EQ(create(), 1);
  const auto give = [](FakeHandler& options,
                       const std::vector<std::pair<uint32_t, uint32_t>>& records) {
    options.data.clear();
    for (const auto& [id, value] : records)
      options.data += test::littleEndian(id) + test::littleEndian(value);
  };
  const auto engineValues = [&] {
    std::array<uint32_t, 3> values = {};
    const IOption& engineOption = *engine.getOption();
    engineOption.getScanMode(&values[0]);
    engineOption.getContentBufferSize(&values[1]);
    engineOption.getTimeout(&values[2]);
    return values;
  };

  // A later record of an option gives its value, as if the records were written one by one.
  FakeHandler accepted(1);
  FakeHandler acceptedPattern(3, &accepted);
  give(accepted, {{2, 700}, {0, 1}, {9, 9}, {2, 800}});
  OptionSet taken;
  EXPECT_EQ(instance->setResourceByType(1, &acceptedPattern, nullptr, &taken), 1);

  const struct {
    std::vector<std::pair<uint32_t, uint32_t>> records;
    int result;
  } kCases[] = {
      {{{0, 3}, {1, 100}}, -11},
      {{{2, 700}, {7, 9}, {1, 52'428'801}}, -25},
      {{{1, 4096}, {2, 20'000}, {0, 0}}, -1},
      {{{0, 1}, {2, 0}, {1, 100}}, -1},
  };
  FakeHandler options(1);
  FakeHandler pattern(3, &options);
  for (const auto& [records, result] : kCases) {
    SCOPED_TRACE(testing::PrintToString(records));
    give(options, records);
    EXPECT_EQ(instance->setResourceByType(1, &pattern, nullptr, &taken), result);
    EXPECT_THAT(engineValues(), ElementsAre(2, 1'048'576, 2'000));
  }

  log.clear();
  instance->applyOptions(taken);
  EXPECT_THAT(engineValues(), ElementsAre(1, 1'048'576, 800));
  EXPECT_THAT(log.texts(NAVR_LEVEL_PROGRESS),
              ElementsAre("set Instance Option 2 to 700. ", "set Instance Option 0 to 1. ",
                          "set Instance Option 2 to 800. "));
}

}  // namespace
