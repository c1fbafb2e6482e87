#include <gmock/gmock.h>

#include "QvSocketHelper.h"
#include "log_capture.h"
#include "socket_fixtures.h"

// Nothing else asks about IPv4, so this is the first probe even with all tests in one process.
TEST(QvSocketHelperNetwork, ProbesOnceAndLogsOnlyTheResult) {
  test::LogCapture log;
  const QvLogPrefixHelper prefix(nullptr, nullptr, "outer");
  EXPECT_TRUE(QvSocketHelper::hasIPv4AddrConfiged());
  EXPECT_TRUE(QvSocketHelper::hasIPv4AddrConfiged());
  EXPECT_THAT(log.take(),
              testing::MatchesRegex("[^\n]*Sockwerk] QvSocketHelper::hasIPv4AddrConfiged: "
                                    "support IPv4 @<hasIPv4AddrConfiged>[^\n]*\n"));
}

TEST(QvSocketHelperNetwork, ShortcutsGiveAReadySocketOrAnIdleOne) {
  const QvSocketPtr listener = QvSocketHelper::tcpListenAt(0, 1);
  ASSERT_TRUE(listener->isConnReady());
  EXPECT_TRUE(QvSocketHelper::tcpConnectTo("127.0.0.1", test::portOf(listener))->isConnReady());
  EXPECT_FALSE(QvSocketHelper::tcpListenAt(test::portOf(listener), 1)->isSockCreated());

  const QvSocketPtr deaf = test::reservePort();
  EXPECT_FALSE(QvSocketHelper::tcpConnectTo("127.0.0.1", test::portOf(deaf))->isSockCreated());
}
