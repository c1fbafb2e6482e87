#include "ResourceManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>

#include "infra_doubles.h"
#include "log_recorder.h"

using namespace QV::Infra;
using namespace std::chrono_literals;
using test::FakeHandler;
using testing::ElementsAre;

namespace {

class ResourceManagerTest : public testing::Test {
 protected:
  ResourceManagerTest() { EXPECT_EQ(manager.init(log.device(), &instanceInfo), 1); }

  test::LogRecorder log;
  test::FakeInstanceInfo instanceInfo;
  ResourceManager manager;
  FakeHandler pages{4};
  FakeHandler pattern{3, &pages};
};

TEST_F(ResourceManagerTest, HoldsNoLockAfterGivingNothing) {
  for (const uint32_t id : {0, 2, 6})
    EXPECT_EQ(manager.getResourceByID(id), nullptr);
  EXPECT_THAT(log.texts(2), ElementsAre("Invalid resource #0", "Invalid resource #6"));

  FakeHandler cache(2);
  EXPECT_EQ(manager.setResourceHandlerByID(2, &cache, nullptr), 1);
  EXPECT_EQ(manager.releaseResource(&cache), -14);
  EXPECT_THAT(log.takeErrors(),
              ElementsAre("Failed to unlock read lock for resource #2, error code = -104",
                          "Failed to release resource lock for resource #2, error code = -14"));
}

TEST_F(ResourceManagerTest, ASwapWaitsForTheUserOfASubResource) {
  ASSERT_EQ(manager.setResourceHandlerByID(3, &pattern, nullptr), 1);
  IResource* held = manager.getResourceByID(4);
  ASSERT_EQ(held, &pages);

  IResourceHandler* previous = nullptr;
  auto swap = std::async(std::launch::async,
                         [&] { return manager.setResourceHandlerByID(3, nullptr, &previous); });
  EXPECT_EQ(swap.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(manager.releaseResource(held), 1);
  EXPECT_EQ(swap.get(), 1);
  EXPECT_EQ(previous, &pattern);
  EXPECT_EQ(manager.getResourceByID(4), nullptr);
}

TEST_F(ResourceManagerTest, AFailedRegistrationKeepsTheNewHandlerAndFreesTheLock) {
  FakeHandler stray(9);
  FakeHandler faulty(3, &stray);
  ASSERT_EQ(manager.setResourceHandlerByID(3, &pattern, nullptr), 1);

  IResourceHandler* previous = nullptr;
  EXPECT_EQ(manager.setResourceHandlerByID(3, &faulty, &previous), 0);
  EXPECT_EQ(previous, nullptr);
  EXPECT_THAT(log.takeErrors(),
              ElementsAre("Failed to register sub resources for resource #3, error code = -1."));
  EXPECT_EQ(manager.getResourceByID(3), &faulty);
  EXPECT_EQ(manager.releaseResource(&faulty), 1);
}

}  // namespace
