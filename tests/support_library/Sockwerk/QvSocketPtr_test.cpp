#include "QvSocketPtr.h"

#include <gtest/gtest.h>

#include <thread>

#include "socket_fixtures.h"

using test::isOpen;

TEST(QvSocketPtr, TheLastHandleClosesTheSocket) {
  QvSocketPtr first = test::reservePort();
  const SOCKET fd = first->getSocket();
  {
    const QvSocketPtr second = first;
    EXPECT_TRUE(first == second);
    first.detach();
    EXPECT_TRUE(first != second);
    EXPECT_TRUE(first == QvSocketPtr());
    EXPECT_TRUE(isOpen(fd));
  }
  EXPECT_FALSE(isOpen(fd));
}

TEST(QvSocketPtr, TakingTheHeldSocketAgainKeepsIt) {
  QvSocketPtr handle = test::reservePort();
  const SOCKET fd = handle->getSocket();
  const QvSocketPtr& same = handle;
  handle = same;
  handle.attach(&*handle, true);
  handle.attach(handle->addRef(), false);
  EXPECT_TRUE(isOpen(fd));
  handle.attach(nullptr, true);
  EXPECT_FALSE(isOpen(fd));
  EXPECT_FALSE(handle->isSockCreated());
}

TEST(QvSocketPtr, ThreadsShareASocketAndAHandle) {
  const QvSocketPtr source;
  QvSocketPtr target;
  {
    std::jthread threads[4];
    for (std::jthread& thread : threads) {
      thread = std::jthread([&] {
        for (int i = 0; i < 2000; ++i) {
          target = source;
          target.detach();
        }
      });
    }
  }
  EXPECT_EQ(source->addRef()->release(), 1);
}
