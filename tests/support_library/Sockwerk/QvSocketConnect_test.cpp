#include <gmock/gmock.h>

#include "log_capture.h"
#include "owners.h"
#include "socket_fixtures.h"
#include "test_files.h"

using primitives::Descriptor;
using test::ip;
using test::portOf;
using testing::HasSubstr;

namespace {

void awaitEvent(SOCKET fd, bool read) {
  int events = 0;
  ASSERT_TRUE(QvSocket::waitSocket(fd, read, !read, 10, events));
}

}  // namespace

TEST(QvSocketConnect, ConnectsByNameFromTheLocalEndAskedFor) {
  const QvSocketPtr listener = test::listenOnLoopback();
  const QvSocketPtr spare = test::reservePort();
  QvSocket client;
  ASSERT_TRUE(client.tcpConnectTo("LocalHost:1", portOf(listener), true, "127.0.0.2", 0));
  EXPECT_EQ(listener->accept(true)->getPeerAddr().toString(false), "127.0.0.2");
  EXPECT_TRUE(QvSocket::isBlockMode(client.getSocket()));

  ASSERT_TRUE(
      client.tcpConnectTo(client.getPeerHostName(), portOf(listener), true, "", portOf(spare)));
  EXPECT_STREQ(client.getPeerHostName(), "LocalHost:1");
  EXPECT_EQ(listener->accept(true)->getPeerAddr().getPort(), portOf(spare));

  EXPECT_FALSE(client.tcpConnectTo("127.0.0.1", portOf(listener), true, "::1", 0));
  EXPECT_FALSE(client.tcpConnectTo("127.0.0.1", 0, true, nullptr, 0));
  EXPECT_FALSE(client.tcpConnectTo(nullptr, portOf(listener), true, nullptr, 0));
  EXPECT_FALSE(client.tcpConnectTo(test::kUnresolvable, portOf(listener), true, nullptr, 0));
  EXPECT_FALSE(client.isSockCreated());
}

TEST(QvSocketConnect, WaitsWithAndWithoutALimit) {
  const QvSocketPtr listener = test::listenOnLoopback();
  const QvSocketPtr deaf = test::reservePort();
  for (const unsigned timeoutMs : {0, 10000}) {
    QvSocket client;
    client.setTimeoutMs(timeoutMs);
    client.setBlockMode(false);
    EXPECT_TRUE(client.tcpConnectTo({ip("::2", 1), listener->getSockAddr()}, true));
    EXPECT_TRUE(client.isConnReady());
    EXPECT_FALSE(QvSocket::isBlockMode(client.getSocket()));

    EXPECT_FALSE(client.tcpConnectTo(deaf->getSockAddr(), {}, true));
    EXPECT_EQ(errno, ECONNREFUSED);
    EXPECT_EQ(QvSocket::getLastError(), SOCKERR_OK);
    EXPECT_FALSE(client.isSockCreated());
    EXPECT_FALSE(client.tcpConnectTo(std::vector<QvSocketAddress>(), true));
  }
}

// A listener whose queue is full leaves further connects unanswered.
TEST(QvSocketConnect, AnUnansweredConnectTimesOutOrStaysPending) {
  const QvSocketPtr listener = test::listenOnLoopback(0);
  const QvSocketAddress dest = listener->getSockAddr();
  QvSocket first;
  ASSERT_TRUE(first.tcpConnectTo(dest, {}, true));
  ASSERT_TRUE(listener->acceptable(true));

  test::LogCapture log;
  QvSocket client;
  client.setTimeoutMs(50);
  EXPECT_FALSE(client.tcpConnectTo(dest, {}, true));
  EXPECT_EQ(QvSocket::getLastError(), SOCKERR_TMOUT);
  EXPECT_FALSE(client.isSockCreated());
  EXPECT_THAT(log.take(), testing::ContainsRegex("cpp, connectWithTimeOut, sock: [0-9]+, addr: "
                                                 ".*50 ms, ERROR: 110,.*, connect timeout"));

  ASSERT_TRUE(client.tcpConnectTo(dest, {}, false));
  bool failed = true;
  EXPECT_FALSE(client.isTcpConnected(true, failed));
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(client.isTcpConnecting(true));
}

TEST(QvSocketConnect, APendingConnectFinishesWhenItIsChecked) {
  const QvSocketPtr listener = test::listenOnLoopback();
  QvSocket client;
  ASSERT_TRUE(client.tcpConnectTo(listener->getSockAddr(), {}, false));
  EXPECT_EQ(errno, EAGAIN);
  awaitEvent(client.getSocket(), false);

  bool failed = true;
  EXPECT_FALSE(client.isTcpConnected(false, failed));
  EXPECT_FALSE(failed);
  EXPECT_TRUE(client.isTcpConnecting(false));
  EXPECT_FALSE(QvSocket::isBlockMode(client.getSocket()));
  EXPECT_TRUE(client.isTcpConnected(true, failed));
  EXPECT_TRUE(client.isConnReady());
  EXPECT_TRUE(QvSocket::isBlockMode(client.getSocket()));
}

TEST(QvSocketConnect, ARefusedPendingConnectStaysFailed) {
  const QvSocketPtr deaf = test::reservePort();
  QvSocket client;
  ASSERT_TRUE(client.tcpConnectTo(deaf->getSockAddr(), {}, false));
  awaitEvent(client.getSocket(), false);

  EXPECT_FALSE(client.isTcpConnecting(true));
  bool failed = false;
  EXPECT_FALSE(client.isTcpConnected(true, failed));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(client.isSockCreated());

  // The descriptor has by now given up its error.
  EXPECT_FALSE(QvSocket::isTcpConnected(client.getSocket(), failed));
  EXPECT_TRUE(failed);
}

TEST(QvSocketConnect, KeepsAPreparedDescriptorThroughFailures) {
  const QvSocketPtr listener = test::listenOnLoopback();
  const QvSocketAddress dest = listener->getSockAddr();
  test::LogCapture log;
  const QvSocketPtr client = test::reservePort();
  const QvSocketAddress prepared = client->getSockAddr();

  EXPECT_FALSE(client->tcpConnectTo(dest, ip("::1"), true));
  EXPECT_FALSE(client->tcpConnectTo(ip("::1", 1), {}, true));
  EXPECT_FALSE(client->tcpConnectTo(dest, ip("127.0.0.1", 1), true));
  EXPECT_FALSE(client->tcpConnectTo(dest, ip("127.0.0.2"), true));
  EXPECT_THAT(log.take(),
              testing::ContainsRegex("wait 1, si_family conflict.*with dest,.*with local's port,.*"
                                     "with local's IP, need close it first @<tcpConnectTo>"));
  ASSERT_TRUE(client->tcpConnectTo(dest, ip("127.0.0.1"), true));
  EXPECT_EQ(listener->accept(true)->getPeerAddr(), prepared);

  const QvSocketPtr deaf = test::reservePort();
  ASSERT_TRUE(client->tcpCreateSocket(AF_INET, {}));
  EXPECT_FALSE(client->tcpConnectTo(deaf->getSockAddr(), ip("127.0.0.2"), true));
  EXPECT_EQ(client->getSockAddr().toString(false), "127.0.0.2");
}

TEST(QvSocketConnect, ConnectsABareDescriptor) {
  const QvSocketPtr listener = test::listenOnLoopback();
  const QvSocketPtr deaf = test::reservePort();
  test::LogCapture log;
  for (const bool wait : {true, false}) {
    const Descriptor fd(QvSocket::createTcpSocket(AF_INET, {}, false));
    EXPECT_FALSE(QvSocket::tcpConnectTo(fd.get(), ip("::1", 1), wait));
    ASSERT_TRUE(QvSocket::tcpConnectTo(fd.get(), listener->getSockAddr(), wait));
    EXPECT_EQ(QvSocket::isBlockMode(fd.get()), wait);
    awaitEvent(fd.get(), false);
    bool failed = true;
    EXPECT_TRUE(QvSocket::isTcpConnected(fd.get(), failed));
    EXPECT_FALSE(failed);
  }
  EXPECT_THAT(log.take(),
              HasSubstr("dest [::1]:1, wait 1, socket at 0.0.0.0:0 conflict with dest"));

  const Descriptor fd(QvSocket::createTcpSocket(AF_INET, {}, false));
  EXPECT_FALSE(QvSocket::tcpConnectTo(fd.get(), deaf->getSockAddr(), true));
}

TEST(QvSocketConnect, ConnectsToAUnixPath) {
  const test::TempDir dir;
  const QvSocketAddress path(dir.file("socket").c_str());
  QvSocket listener;
  QvSocket client;
  EXPECT_FALSE(client.tcpConnectTo(path, {}, true));
  EXPECT_FALSE(client.tcpConnectTo(path, {}, false));
  ASSERT_TRUE(listener.tcpListenAt(path, 4));
  for (const bool wait : {true, false}) {
    EXPECT_TRUE(client.tcpConnectTo(path, {}, wait));
    EXPECT_TRUE(client.isConnReady());
    EXPECT_EQ(client.getPeerAddr(), path);
  }
}

TEST(QvSocketConnect, IsStillConnectedUntilThePeersLastByteIsRead) {
  const test::Connection c;
  const SOCKET fd = c.server->getSocket();
  EXPECT_TRUE(QvSocket::isStillConnected(fd));
  c.client->send("x", 1);
  c.client->close();
  awaitEvent(fd, true);
  EXPECT_TRUE(QvSocket::isStillConnected(fd));
  EXPECT_EQ(test::receive(c.server, 2), "x");
  EXPECT_FALSE(QvSocket::isStillConnected(fd));
}
