#include <fcntl.h>
#include <sys/sem.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "PLOVEvent.h"
#include "PLOVFileMutex.h"
#include "PLOVPosixSem.h"
#include "PLOVSemaphore.h"
#include "PLOVSpin.h"
#include "child_process.h"
#include "log_capture.h"
#include "mutex_factory.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using MutexOwner = primitives::Owner<PLOVBaseMutex, PLOVDestroyMutex>;

constexpr int kRounds = 200;

// Loses counts unless `lock` keeps the others out.
template <class Lock>
int countUnder(Lock& lock, std::atomic<int>& count) {
  for (int i = 0; i < kRounds; ++i) {
    if (lock.Lock() != 0)
      return 1;
    const int seen = count;
    std::this_thread::yield();
    count = seen + 1;
    lock.Unlock();
  }
  return 0;
}

template <class Lock>
bool excludesProcesses(Lock& lock) {
  const auto count = test::makeInSharedMemory<std::atomic<int>>();
  const pid_t child = test::startChild([&] { return countUnder(lock, *count); });
  countUnder(lock, *count);
  return test::waitForChild(child) == 0 && *count == 2 * kRounds;
}

bool exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

bool setExists(int id) {
  return semctl(id, 0, GETVAL) >= 0;
}

TEST(PLOVSync, LocksExcludeThreads) {
  const MutexOwner locks[] = {MutexOwner(PLOVRequestMutex(PLOV_MUTEX_THREAD, nullptr, 0, -1)),
                              MutexOwner(PLOVRequestMutex(PLOV_MUTEX_SEMAPHORE, nullptr, 0600, -1)),
                              MutexOwner(new PLOVSpin), MutexOwner(new PLOVPosixSem(1))};
  for (const MutexOwner& lock : locks) {
    ASSERT_EQ(lock->initError, 0);
    std::atomic<int> count = 0;
    std::thread other([&] { countUnder(*lock, count); });
    countUnder(*lock, count);
    other.join();
    EXPECT_EQ(count, 2 * kRounds) << &lock - locks;
  }
  EXPECT_EQ(PLOVRequestMutex(3, nullptr, 0, -1), nullptr);
}

TEST(PLOVSync, LocksExcludeProcesses) {
  struct Shared {
    PLOVSharedMutex mutex{false};
    PLOVSharedSpin spin;
    sem_t sem;
  };
  const auto shared = test::makeInSharedMemory<Shared>();
  const test::TempDir dir;
  const MutexOwner named(PLOVRequestMutex(PLOV_MUTEX_FILE, dir.file("named").c_str(), 0, -1));
  PLOVFileMutex file(dir.file("file").c_str(), true);
  PLOVSemaphore semaphore(dir.file("key").c_str(), nullptr, 0600, -1, true);
  PLOVPosixSem posix(1, &shared->sem, nullptr);

  EXPECT_TRUE(excludesProcesses(shared->mutex));
  EXPECT_TRUE(excludesProcesses(shared->spin));
  EXPECT_TRUE(excludesProcesses(*named));
  EXPECT_TRUE(excludesProcesses(file));
  EXPECT_TRUE(excludesProcesses(semaphore));
  EXPECT_TRUE(excludesProcesses(posix));
  EXPECT_EQ(file.TryLock(), ENOSYS);
}

TEST(PLOVSync, GuardsReleaseOnlyWhatTheyTook) {
  PLOVPosixSem one(1);
  {
    const PLOVLock guard(one);
    EXPECT_EQ(PLOVTryLock(one).result, EAGAIN);
    EXPECT_EQ(one.GetValue(), 0);
  }
  EXPECT_EQ(one.GetValue(), 1);

  PLOVMutex recursive(true);
  const PLOVLock outer(recursive);
  EXPECT_EQ(PLOVTryLock(recursive).result, 0);
  std::thread([&] { EXPECT_EQ(recursive.TryLock(), EBUSY); }).join();

  PLOVRWLock lock;
  {
    const PLOVRLock reader(lock);
    std::thread([&] { EXPECT_EQ(PLOVRLock(lock).result, 0); }).join();
  }
  const PLOVWLock writer(lock);
  EXPECT_EQ(PLOVRLock(lock).result, EDEADLK);
}

TEST(PLOVSync, EventsWaitTheMillisecondsAsked) {
  PLOVMutex mutex(false);
  PLOVEvent event;
  PLOVLock guard(mutex);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(event.Wait(guard, 50), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);

  std::thread waker([&] {
    const PLOVLock whileItWaits(mutex);
    event.Signal();
  });
  EXPECT_EQ(event.Wait(guard, 59'999), 0);
  waker.join();
}

TEST(PLOVSync, ASharedEventWakesAnotherProcess) {
  struct Shared {
    PLOVSharedMutex mutex{false};
    PLOVSharedEvent event;
  };
  const auto shared = test::makeInSharedMemory<Shared>();
  shared->mutex.Lock();
  EXPECT_EQ(shared->event.Wait(shared->mutex, 1), 1);

  const pid_t waker = test::startChild([&] {
    while (shared->mutex.TryLock() != 0)
      std::this_thread::yield();
    shared->event.Broadcast();
    return shared->mutex.Unlock();
  });
  EXPECT_EQ(shared->event.Wait(shared->mutex, PLOVSharedEvent::kForever), 0);
  shared->mutex.Unlock();
  EXPECT_EQ(test::waitForChild(waker), 0);
}

TEST(PLOVSync, LockFilesAreOpenToAllAndOnlyTheNamedKindIsRemoved) {
  const test::TempDir dir;
  const std::string named = dir.file("named");
  const std::string kept = dir.write("kept", "content");
  {
    const PLOVNamedMutex first(named.c_str());
    const PLOVFileMutex second(kept.c_str(), false);
    EXPECT_EQ(std::filesystem::status(named).permissions(), std::filesystem::perms(0666));
  }
  EXPECT_FALSE(exists(named));
  EXPECT_EQ(test::readFile(kept), "content");
}

TEST(PLOVSync, ALockThatFailedToStartRefusesToLock) {
  test::LogCapture log;
  const char* path = "/dev/null/lock";
  PLOVNamedMutex named(path);
  EXPECT_THAT(log.take(), HasSubstr("Failed to create lock /dev/null/lock : Not a directory"));
  PLOVFileMutex file("", false);
  EXPECT_STREQ(file.errorText, "Invalid filename specified for file lock");
  file.Init(path, false);
  EXPECT_STREQ(file.errorText, "Failed to open lockfile /dev/null/lock : Not a directory");
  PLOVSemaphore semaphore(path, nullptr, 0600, -1, true);

  for (PLOVBaseMutex* lock : std::vector<PLOVBaseMutex*>{&named, &file, &semaphore}) {
    EXPECT_EQ(lock->initError, -1);
    EXPECT_EQ(lock->Lock(), -1);
    EXPECT_EQ(lock->Unlock(), -1);
  }
  EXPECT_EQ(PLOVSemaphore().Lock(), 0);
  EXPECT_EQ(PLOVPosixSem(nullptr, 1, false, false).Lock(), EINVAL);
  EXPECT_EQ(PLOVPosixSem(UINT_MAX).GetValue(), -1);
}

TEST(PLOVSync, ASemaphoreIsRemovedByItsOwnerOrByTheNextRun) {
  const test::TempDir dir;
  const std::string idFile = dir.file("id");
  std::ignore = PLOVSemaphore(nullptr, idFile.c_str(), 0600, getppid(), true);
  const int abandoned = std::stoi(test::readFile(idFile));
  EXPECT_TRUE(setExists(abandoned));

  PLOVSemaphore semaphore(nullptr, idFile.c_str(), 0600, -1, true);
  const int id = std::stoi(test::readFile(idFile));
  EXPECT_TRUE(id == abandoned || !setExists(abandoned));

  EXPECT_EQ(test::runInChild([&] { return semaphore.Lock(); }), 0);
  EXPECT_EQ(semctl(id, 0, GETVAL), 1) << "the lock of a process that has ended is free";

  semaphore.Remove();
  EXPECT_FALSE(setExists(id));
  EXPECT_FALSE(exists(idFile));
}

TEST(PLOVSync, ANamedSemaphoreIsRaisedButNeverLowered) {
  const std::string name = "/plovsync-test-" + std::to_string(getpid());
  PLOVPosixSem first(name.c_str(), 1, true, false);
  EXPECT_EQ(PLOVPosixSem(name.c_str(), 3, true, false).GetValue(), 1);
  EXPECT_EQ(PLOVPosixSem(name.c_str(), 3, true, true).GetValue(), 3);
  EXPECT_EQ(PLOVPosixSem(name.c_str(), 2, false, true).GetValue(), 3);
  EXPECT_EQ(sem_open(name.c_str(), 0), SEM_FAILED);
}

TEST(PLOVSync, ASurvivorReleasesTheSemaphoreOfADeadHolder) {
  const auto shared = test::makeInSharedMemory<std::pair<sem_t, int>>();
  PLOVPosixSem lock(1, &shared->first, &shared->second);
  EXPECT_EQ(lock.ReleaseIfHeld(-1), -1);

  const pid_t holder = test::startChild([&] { return lock.Lock(); });
  EXPECT_EQ(test::waitForChild(holder), 0);
  EXPECT_EQ(lock.ReleaseIfHeld(getpid()), -1);
  EXPECT_EQ(lock.TryLock(), EAGAIN);
  EXPECT_EQ(lock.ReleaseIfHeld(holder), 0);
  EXPECT_EQ(lock.TryLock(), 0);
  EXPECT_EQ(lock.GetOwnerPid(), getpid());
}

}  // namespace
