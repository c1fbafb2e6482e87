#include <gmock/gmock.h>
#include <poll.h>

#include <thread>

#include "QvSocketHelper.h"
#include "log_capture.h"
#include "socket_fixtures.h"

using test::ip;
using test::portOf;
using testing::HasSubstr;

TEST(QvSocketListen, ListensWhereItIsTold) {
  const QvSocketPtr listener;
  ASSERT_TRUE(listener->tcpListenAt(0, 1, "127.0.0.2"));
  EXPECT_EQ(listener->getSockAddr().toString(false), "127.0.0.2");
  ASSERT_TRUE(listener->tcpListenAtLocalHost(0, 1));
  EXPECT_TRUE(listener->getSockAddr().isLoopback());

  ASSERT_TRUE(listener->tcpListenAt(0, 1, nullptr));
  EXPECT_FALSE(listener->getSockAddr().hasIP());
  EXPECT_EQ(listener->getSockAddr().isIPv6Addr(), QvSocketHelper::hasIPv6AddrConfiged());
  const QvSocketPtr client = QvSocketHelper::tcpConnectTo("127.0.0.1", portOf(listener));
  ASSERT_TRUE(client->isConnReady());
  EXPECT_EQ(listener->accept(true)->getPeerAddr(), ip("127.0.0.1", portOf(client)));
}

TEST(QvSocketListen, AFailureLeavesTheSocketIdle) {
  const QvSocketPtr taken = test::listenOnLoopback();
  test::LogCapture log;
  QvSocket socket;
  EXPECT_FALSE(socket.tcpListenAt(taken->getSockAddr(), 1) || socket.isSockCreated());
  EXPECT_FALSE(socket.tcpListenAt(portOf(taken), 1, "127.0.0.1") || socket.isSockCreated());
  EXPECT_THAT(log.take(), testing::Not(HasSubstr("create failed")));
  EXPECT_FALSE(socket.tcpListenAt(portOf(taken), 1, nullptr) || socket.isSockCreated());
  EXPECT_FALSE(socket.tcpListenAt(QvSocketAddress(), 1));
  EXPECT_FALSE(QvSocket::listen(-1, 1));
  const std::string records = log.take();
  for (const char* record : {"create failed", "localAddr is not Inited", "[-1] listen failed"})
    EXPECT_THAT(records, HasSubstr(record));
}

TEST(QvSocketListen, OpensNoPortOnEveryAddressForAnAddressThatIsNoLiteral) {
  test::LogCapture log;
  for (const char* host : {"localhost", "127.0.0.1:80", "1", test::kUnresolvable}) {
    QvSocket socket;
    EXPECT_FALSE(socket.tcpListenAt(0, 1, host) || socket.isSockCreated()) << host;
    EXPECT_THAT(log.take(), testing::ContainsRegex("<ERR>.*localAddr .*:0.*not a numeric address"))
        << host;
  }
  QvSocket socket;
  EXPECT_TRUE(socket.tcpListenAt(0, 1, ""));
  EXPECT_FALSE(socket.getSockAddr().hasIP());
}

TEST(QvSocketListen, ReusesAPreparedDescriptorThatFits) {
  test::LogCapture log;
  const QvSocketPtr socket = test::reservePort();
  const QvSocketAddress prepared = socket->getSockAddr();
  EXPECT_FALSE(socket->tcpListenAt(ip("::1"), 1));
  EXPECT_FALSE(socket->tcpListenAt(ip("127.0.0.1", 1), 1));
  EXPECT_FALSE(socket->tcpListenAt(ip("127.0.0.2"), 1));
  EXPECT_THAT(log.take(), testing::ContainsRegex(
                              "si_family conflict.*Port conflict.*localAddr 127.0.0.2, addr "
                              "[0-9.:]+, IP conflict, need close socket [0-9]+ @<tcpListenAt>"));
  EXPECT_TRUE(socket->tcpListenAt(QvSocketAddress(), 1));
  EXPECT_EQ(socket->getSockAddr(), prepared);
  EXPECT_TRUE(QvSocket().tcpConnectTo(prepared, {}, true));

  ASSERT_TRUE(socket->tcpCreateSocket(AF_INET, {}));
  EXPECT_FALSE(socket->tcpListenAt(QvSocketAddress(), 1));
  EXPECT_TRUE(socket->tcpListenAt(ip("127.0.0.2"), 1));
  EXPECT_EQ(socket->getSockAddr().toString(false), "127.0.0.2");
}

TEST(QvSocketListen, NoClientIsNoError) {
  const QvSocketPtr listener = test::listenOnLoopback();
  listener->setBlockMode(false);
  listener->setTimeoutMs(20);
  test::LogCapture log;
  EXPECT_FALSE(listener->accept(false)->isSockCreated());
  EXPECT_FALSE(listener->accept_sock()->isSockCreated());
  EXPECT_FALSE(QvSocket::acceptable(listener->getSocket(), false));
  EXPECT_EQ(QvSocket::getLastError(), SOCKERR_OK);
  EXPECT_FALSE(listener->acceptable(true));
  EXPECT_EQ(QvSocket::getLastError(), SOCKERR_TMOUT);
  EXPECT_FALSE(QvSocket().accept(true)->isSockCreated());
  EXPECT_THAT(log.take(), testing::IsEmpty());

  EXPECT_FALSE(QvSocket::accept(-1)->isSockCreated());
  EXPECT_THAT(log.take(), HasSubstr("QvSocket::accept: error: sock [-1] failed"));
}

TEST(QvSocketListen, AcceptOutlastsTheTimeOut) {
  for (const bool blocking : {true, false}) {
    const QvSocketPtr listener = test::listenOnLoopback();
    listener->setTimeoutMs(1);
    listener->setBlockMode(blocking);
    const std::jthread lateClient([dest = listener->getSockAddr()] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      QvSocket().tcpConnectTo(dest, {}, true);
    });
    const QvSocketPtr accepted = listener->accept(!blocking);
    EXPECT_TRUE(accepted->isConnReady() && accepted->isBlockMode());
    EXPECT_GE(accepted->getSocket(), 256);
  }
}

TEST(QvSocketListen, WaitsForTheEventsAskedFor) {
  const test::Connection c;
  int events = -1;
  EXPECT_FALSE(c.server->waitSocket(true, false, 0, events));
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(c.server->waitSocket(true, true, 0, events));
  EXPECT_EQ(events, POLLOUT);
  c.client->send("x", 1);
  EXPECT_TRUE(c.server->waitSocket(true, false, -1, events));
  EXPECT_EQ(events, POLLIN);
}
