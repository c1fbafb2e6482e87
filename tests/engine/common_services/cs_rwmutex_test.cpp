/*
 * Checks a read-write lock for order, for releases by other threads and for exclusion. Each test
 * runs once for a private and once for a process-shared lock. `runUntilBlocked` starts a thread
 * and returns when that thread waits or has ended, so a test can queue threads in a known order
 * without guessing at delays. The text that records the order is written under the lock itself.
 */
#include "cs_rwmutex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

class RWMutex : public testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override { ASSERT_EQ(cs_createRWMutex(nullptr, GetParam(), &m_mutex), CS_OK); }
  void TearDown() override {
    EXPECT_EQ(cs_destroyRWMutex(&m_mutex), CS_OK);
    EXPECT_EQ(cs_destroyRWMutex(&m_mutex), -1);
  }

  CS_RWMUTEX* m_mutex = nullptr;
};

// Whether the thread sleeps in the kernel, or has ended.
bool hasStopped(pid_t thread) {
  std::string status;
  // The state letter follows the thread's name, which stands in parentheses. The file is gone once
  // the thread has ended, which leaves `status` empty.
  std::getline(std::ifstream("/proc/self/task/" + std::to_string(thread) + "/stat"), status);
  return status.empty() || status.find(") S ") != std::string::npos;
}

// Returns once `work` is blocked or done.
std::jthread runUntilBlocked(const std::function<void()>& work) {
  std::atomic<pid_t> id = 0;
  // `work` is copied because the thread may outlive this call. `id` may be a reference, since the
  // loop below does not end before it is set.
  std::jthread thread([&id, work] {
    id = gettid();
    work();
  });
  // A passing wait inside the C library also shows as sleep, so once is not enough.
  for (int seenStopped = 0; seenStopped < 20; usleep(1000))
    seenStopped = id != 0 && hasStopped(id) ? seenStopped + 1 : 0;
  return thread;
}

TEST_P(RWMutex, AWaitingWriterGoesAfterEarlierReadersAndBeforeLaterOnes) {
  std::string order;  // Guarded by the lock under test.
  ASSERT_EQ(cs_acquireRWMutexShared(m_mutex), CS_OK);
  // This reader ends without a release, so two shares are now held.
  std::jthread([this] { EXPECT_EQ(cs_acquireRWMutexShared(m_mutex), CS_OK); }).join();

  std::jthread writer = runUntilBlocked([&] {
    cs_acquireRWMutexExclusive(m_mutex);
    order += " writer";
    cs_releaseRWMutexExclusive(m_mutex);
  });
  // Readers alone hold the lock, yet this one has to wait because a writer is queued.
  std::jthread lateReader = runUntilBlocked([&] {
    cs_acquireRWMutexShared(m_mutex);
    order += " late";
    cs_releaseRWMutexShared(m_mutex);
  });

  // A third thread releases for the reader that has ended.
  runUntilBlocked([this] { EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), CS_OK); });
  // The writer and the late reader are blocked, so writing here is undisturbed although this
  // thread holds just a share.
  order += "early";
  EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), CS_OK);
  writer.join();
  lateReader.join();
  EXPECT_EQ(order, "early writer late");
}

TEST_P(RWMutex, AnotherThreadMayReleaseForAWriterAndAStrayReleaseAdmitsNoSecondOne) {
  std::string order;  // Guarded by the lock under test.
  // Nobody holds the lock. This release must not leave a permit behind that would let the reader
  // below in beside the writer.
  EXPECT_EQ(cs_releaseRWMutexExclusive(m_mutex), CS_OK);
  std::jthread([this] { EXPECT_EQ(cs_acquireRWMutexExclusive(m_mutex), CS_OK); }).join();

  std::jthread reader = runUntilBlocked([&] {
    cs_acquireRWMutexShared(m_mutex);
    order += " reader";
    EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), CS_OK);
  });
  order += "writer";
  // The writer's thread has ended, so this thread releases in its place.
  EXPECT_EQ(cs_releaseRWMutexExclusive(m_mutex), CS_OK);
  reader.join();
  EXPECT_EQ(order, "writer reader");
}

TEST_P(RWMutex, AReleaseWithoutAReaderChangesNothing) {
  EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), -104);
  EXPECT_EQ(cs_acquireRWMutexExclusive(m_mutex), CS_OK);
  EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), -104);
  EXPECT_EQ(cs_releaseRWMutexExclusive(m_mutex), CS_OK);
  // The refused releases must not have lowered the count of readers, or this pair would fail.
  EXPECT_EQ(cs_acquireRWMutexShared(m_mutex), CS_OK);
  EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), CS_OK);
  EXPECT_EQ(cs_acquireRWMutexShared(nullptr), -1);
}

TEST_P(RWMutex, ReadersNeverSeeAWriteHalfDone) {
  constexpr int kRounds = 3000;
  // Volatile, so that each access really happens and the comparison is not folded away; the
  // exclusion comes from the lock.
  volatile int first = 0;
  volatile int second = 0;
  const auto work = [&] {
    for (int round = 0; round < kRounds; ++round) {
      if (round % 10 == 0) {
        cs_acquireRWMutexExclusive(m_mutex);
        first = first + 1;
        // Invites other threads to run while `first` is one ahead of `second`.
        std::this_thread::yield();
        second = second + 1;
        cs_releaseRWMutexExclusive(m_mutex);
      }
      cs_acquireRWMutexShared(m_mutex);
      EXPECT_TRUE(first == second);
      EXPECT_EQ(cs_releaseRWMutexShared(m_mutex), CS_OK);
    }
  };
  {
    // The threads are joined at the end of this block, before the total is checked.
    const std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work),
                                    std::jthread(work)};
  }
  // Four threads with 300 writes each make 1200; a lost update would leave less.
  EXPECT_TRUE(second == 4 * kRounds / 10);
}

INSTANTIATE_TEST_SUITE_P(PrivateAndShared, RWMutex, testing::Values(0, CS_RWMUTEX_PROCESS_SHARED));

}  // namespace
