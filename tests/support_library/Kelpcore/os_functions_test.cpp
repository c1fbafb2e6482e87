#include "os_functions.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include "owners.h"
#include "test_files.h"

namespace {

TEST(OsFunctions, RelocatesOnlyLowDescriptors) {
  const int low = open("/dev/null", O_RDONLY);
  const primitives::Descriptor moved(RelocateDescriptor(low));
  EXPECT_GE(moved.get(), 256);
  EXPECT_EQ(fcntl(low, F_GETFD), -1);

  const primitives::Descriptor high(fcntl(moved.get(), F_DUPFD, 300));
  EXPECT_EQ(RelocateDescriptor(high.get()), high.get());
}

TEST(OsFunctions, WritesAnIdentifier) {
  const test::TempDir dir;
  const std::string path = dir.write("id", "a longer text");
  EXPECT_EQ(write_id_into_file(-42, path.c_str()), 1);
  EXPECT_EQ(test::readFile(path), "-42");
  EXPECT_EQ(write_id_into_file(1, dir.path().c_str()), 0);
  EXPECT_EQ(write_id_into_file(1, "/dev/full"), 0);
}

TEST(OsFunctions, InstallsSignalHandlers) {
  const sighandler_t handler = [](int) {};
  struct sigaction action = {};
  const sighandler_t before = dalk_signal(SIGUSR1, handler);
  sigaction(SIGUSR1, nullptr, &action);
  EXPECT_FALSE(action.sa_flags & SA_RESTART);
  EXPECT_TRUE(sigismember(&action.sa_mask, SIGTERM));
  EXPECT_FALSE(sigismember(&action.sa_mask, SIGALRM));

  EXPECT_EQ(dalk_signal_reentrant(SIGUSR1, before), handler);
  sigaction(SIGUSR1, nullptr, &action);
  EXPECT_TRUE(action.sa_flags & SA_RESTART);
  EXPECT_EQ(dalk_signal(SIGKILL, handler), SIG_ERR);
}

}  // namespace
