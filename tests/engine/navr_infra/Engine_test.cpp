#include "Engine.h"

#include <gmock/gmock.h>

#include "Instance.h"
#include "log_recorder.h"

using namespace QV::Infra;

namespace {

TEST(Engine, RemovesOnlyALiveInstance) {
  test::LogRecorder log;
  Engine engine;
  Instance instance;
  int id = -1;
  EXPECT_EQ(engine.insertToInstanceList(&instance, &id), -13);
  ASSERT_EQ(engine.init(log.device()), 1);
  ASSERT_EQ(engine.insertToInstanceList(&instance, &id), 1);

  int isEmpty = -1;
  for (const int stranger : {-1, 1, 500})
    EXPECT_EQ(engine.removeFromInstanceList(stranger), -4);
  EXPECT_TRUE(log.has(1, "ListArrayException. [listarray] ERROR: specified element doen't exist."));
  EXPECT_EQ(engine.isEmptyInstanceList(isEmpty), 1);
  EXPECT_EQ(isEmpty, 0);

  EXPECT_EQ(engine.removeFromInstanceList(id), 1);
  EXPECT_EQ(engine.removeFromInstanceList(id), -4);
  EXPECT_EQ(engine.isEmptyInstanceList(isEmpty), 1);
  EXPECT_EQ(isEmpty, 1);
}

}  // namespace
