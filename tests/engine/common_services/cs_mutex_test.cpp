/*
 * Locks a recursive mutex twice from one thread, unlocks it as often, and checks that a destroyed
 * one is refused with -1.
 */
#include "cs_mutex.h"

#include <gtest/gtest.h>

namespace {

TEST(Mutex, ARecursiveOneNeedsAnUnlockForEachLock) {
  CS_MUTEX* mutex = nullptr;
  ASSERT_EQ(cs_createMutex(nullptr, CS_MUTEX_RECURSIVE, &mutex), CS_OK);
  EXPECT_EQ(cs_lockMutex(mutex), CS_OK);
  EXPECT_EQ(cs_lockMutex(mutex), CS_OK);
  EXPECT_EQ(cs_unlockMutex(mutex), CS_OK);
  EXPECT_EQ(cs_unlockMutex(mutex), CS_OK);

  EXPECT_EQ(cs_destroyMutex(&mutex), CS_OK);
  EXPECT_EQ(cs_lockMutex(mutex), -1);
  EXPECT_EQ(cs_destroyMutex(&mutex), -1);
}

}  // namespace
