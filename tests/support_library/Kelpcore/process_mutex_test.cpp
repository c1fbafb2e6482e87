#include "process_mutex.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "test_files.h"

namespace {

TEST(ProcessMutex, OnASemaphore) {
  const test::TempDir dir;
  const std::string key = dir.file("key");
  const int id = initialize_mutex_sem(key.c_str());
  ASSERT_GE(id, 0);
  EXPECT_EQ(testing_mutex_sem(id), 0);
  EXPECT_EQ(require_read_mutex_sem(id), 1);
  EXPECT_EQ(testing_mutex_sem(id), 1);

  const auto tryInChild = [&] {
    return test::runInChild(
        [&] { return try_require_mutex_sem(initialize_mutex_sem(key.c_str())); });
  };
  EXPECT_EQ(tryInChild(), 0);
  EXPECT_EQ(wait_mutex_sem(id, true), EAGAIN);
  EXPECT_EQ(release_mutex_sem(id), 1);
  EXPECT_EQ(tryInChild(), 1);
  EXPECT_EQ(try_require_mutex_sem(id), 1) << "the lock of a process that has ended is free";

  EXPECT_EQ(finalize_mutex_sem(id), 0);
  EXPECT_EQ(require_mutex_sem(id), 0);
  EXPECT_EQ(post_mutex_sem(-1), -1);
  EXPECT_EQ(initialize_mutex_sem(dir.file("missing/key").c_str()), -1);
}

TEST(ProcessMutex, OnAFile) {
  const test::TempDir dir;
  const int fd = initialize_mutex(dir.file("lock").c_str());
  ASSERT_GE(fd, 256);
  EXPECT_EQ(initialize_mutex(dir.file("lock").c_str()), -1);

  const auto inChild = [fd](int (*lock)(int)) {
    return test::runInChild([=] { return lock(fd); });
  };
  EXPECT_EQ(require_mutex(fd), 1);
  EXPECT_EQ(inChild(try_require_mutex), 0);
  EXPECT_EQ(require_mutex_read(fd), 1);
  EXPECT_EQ(inChild(require_mutex_read), 1);
  EXPECT_EQ(inChild(try_require_mutex), 0);
  EXPECT_EQ(release_mutex(fd), 1);
  EXPECT_EQ(inChild(try_require_mutex), 1);

  EXPECT_EQ(finalize_mutex(fd), 1);
  EXPECT_EQ(require_mutex(fd), 0);
}

}  // namespace
