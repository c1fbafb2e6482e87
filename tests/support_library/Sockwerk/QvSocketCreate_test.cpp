#include <gmock/gmock.h>

#include "QvSocketHelper.h"
#include "log_capture.h"
#include "owners.h"
#include "socket_fixtures.h"

using primitives::Descriptor;
using test::intOption;
using test::ip;
using testing::HasSubstr;

TEST(QvSocketCreate, MakesAHighDescriptorWithTheDefaultOptions) {
  const Descriptor fd(QvSocket::createTcpSocket(0, ip("127.0.0.1"), false));
  EXPECT_GE(fd.get(), 256);
  EXPECT_TRUE(QvSocket::getSockAddr(fd.get()).isLoopback());
  EXPECT_EQ(intOption(fd.get(), SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(intOption(fd.get(), SOL_SOCKET, SO_REUSEADDR), 1);
}

TEST(QvSocketCreate, OnlyAListeningIPv6SocketTakesIPv4) {
  if (!QvSocketHelper::hasIPv6AddrConfiged())
    GTEST_SKIP() << "no IPv6";

  for (const bool listening : {false, true}) {
    const Descriptor fd(QvSocket::createTcpSocket(0, {}, listening));
    EXPECT_EQ(intOption(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY), listening ? 0 : 1);
  }
}

TEST(QvSocketCreate, FallsBackOnIPv4WhenIPv6IsSwitchedOff) {
  QvSocket::bEnableIPv6 = false;
  EXPECT_EQ(QvSocket::createTcpSocket(AF_INET6, {}, false), -1);
  EXPECT_EQ(QvSocket::getLastError(), -15);

  QvSocket socket;
  EXPECT_TRUE(socket.tcpCreateSocket(0, nullptr, 0));
  EXPECT_EQ(socket.getSockAddr().toString(true), "0.0.0.0:0");
  EXPECT_TRUE(socket.tcpListenAtLocalHost(0, 1));
  EXPECT_EQ(socket.getSockAddr().toString(false), "127.0.0.1");
  QvSocket::bEnableIPv6 = true;
}

TEST(QvSocketCreate, RefusesAnAddressOfAnotherFamily) {
  test::LogCapture log;
  QvSocket socket;
  EXPECT_EQ(QvSocket::createTcpSocket(AF_INET, ip("::1", 1), true), -1);
  EXPECT_FALSE(socket.tcpCreateSocket(AF_INET, "::1", 2));
  EXPECT_FALSE(socket.tcpCreateSocket(AF_INET, ip("::1", 3)));
  const std::string records = log.take();
  for (const char* record : {"si_family: 2, local_addr: [::1]:1, is_listen: 1, si_family not match",
                             "si_family 2 conflict with ::1 @", "2 conflict with [::1]:3 @"})
    EXPECT_THAT(records, HasSubstr(record));
}

TEST(QvSocketCreate, APortAloneBindsEveryAddress) {
  const QvSocketPtr spare = test::reservePort();
  QvSocket socket;
  socket.setBlockMode(false);
  ASSERT_TRUE(socket.tcpCreateSocket(AF_INET, nullptr, test::portOf(spare)));
  EXPECT_TRUE(socket.getSockAddr().isSameAddr(ip("0.0.0.0", test::portOf(spare)), true));
  EXPECT_FALSE(socket.isConnReady());
  EXPECT_FALSE(QvSocket::isBlockMode(socket.getSocket()));
}

TEST(QvSocketCreate, TriesABindThreeTimesAndThenCloses) {
  const QvSocketPtr taken = test::listenOnLoopback();
  test::LogCapture log;
  EXPECT_EQ(QvSocket::createTcpSocket(0, taken->getSockAddr(), false), -1);
  EXPECT_EQ(errno, EADDRINUSE);
  EXPECT_THAT(log.take(), testing::ContainsRegex("for 0 times.*for 1 times.*for 2 times[^\n]*\n"
                                                 "[^\n]*bind failed @<bind>.*closeSocket"));
}

TEST(QvSocketCreate, BridgeBindingSaysWhyItFails) {
  test::LogCapture log;
  const Descriptor fd(QvSocket::createTcpSocket(AF_INET, {}, false));
  const Descriptor unixFd(socket(AF_UNIX, SOCK_STREAM, 0));
  EXPECT_FALSE(QvSocket::setSockBridge(fd.get(), {}));
  EXPECT_FALSE(QvSocket::setSockBridge(fd.get(), ip("::1", 5)));
  EXPECT_FALSE(QvSocket::setSockBridge(unixFd.get(), QvSocketAddress("/run/x")));
  // An ordinary kernel refuses the bridge family, where it would take this address as AF_INET.
  EXPECT_FALSE(QvSocket::setSockBridge(fd.get(), ip("127.0.0.1")));
  const std::string records = log.take();
  for (const char* record : {"clientAddr not inited", "bind failed for local [::1]:5",
                             "unknown localAddr's si_family", "bind failed for 2 times"})
    EXPECT_THAT(records, HasSubstr(record));
}
