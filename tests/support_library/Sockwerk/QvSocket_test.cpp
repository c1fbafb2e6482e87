// The socket's lifetime, options and data calls.
#include "QvSocket.h"

#include <gmock/gmock.h>
#include <netinet/tcp.h>

#include <thread>

#include "log_capture.h"
#include "owners.h"
#include "socket_fixtures.h"
#include "test_files.h"
#include "test_process.h"

using primitives::Descriptor;
using test::Connection;
using test::intOption;
using test::isOpen;
using test::receive;
using testing::HasSubstr;

TEST(QvSocket, DoesNothingWithoutADescriptor) {
  test::LogCapture log;
  QvSocket socket;
  char byte = 0;
  const iovec vector{&byte, 1};
  EXPECT_EQ(socket.getSocket(), -1);
  EXPECT_EQ(socket.getTimeoutMs(), 30000);
  EXPECT_TRUE(socket.isBlockMode());
  EXPECT_FALSE(socket.isConnReady());
  EXPECT_EQ(socket.recv(&byte, 1), -1);
  EXPECT_EQ(socket.peek(&byte, 1), -1);
  EXPECT_EQ(socket.send_buffer(&byte, 1, true), -1);
  EXPECT_EQ(socket.writeV(&vector, 1), -1);
  EXPECT_EQ(socket.getSockType(), 0);
  EXPECT_FALSE(socket.getSockAddr().isInited());
  socket.setDefaultOptFor();
  socket.setRecvTimeoutInBlockMode(1);
  EXPECT_FALSE(QvSocket::IsValid(0));
  EXPECT_EQ(QvSocket::RelocateDescriptor(0), 0);
  EXPECT_THAT(log.take(), testing::IsEmpty());
}

TEST(QvSocket, ClosesOnlyADescriptorThatItOwns) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  {
    QvSocket socket;
    socket.attach(fd, true);
    EXPECT_TRUE(socket.isConnReady() && socket.isDgramSocket());
    EXPECT_FALSE(socket.isBlockMode());
    EXPECT_EQ(socket.detach(), fd);
    EXPECT_FALSE(socket.isSockCreated());
    socket.attach(fd, false);
    socket.close_by_auto_flag();
    socket.attach(fd, false);
  }
  ASSERT_TRUE(isOpen(fd));
  QvSocket().attach(fd, true);
  EXPECT_FALSE(isOpen(fd));
}

TEST(QvSocket, AbortsOnAReferenceAfterTheLast) {
  struct Unowned : QvSocket {
    Unowned() { m_deleteOnZero = false; }
  } socket;
  EXPECT_EQ(socket.addRef()->release(), 1);
  EXPECT_EQ(socket.release(), 0);
  EXPECT_DEATH(socket.addRef(), "");
  EXPECT_DEATH(socket.release(), "");
}

TEST(QvSocket, KeepsTheLastErrorPerThread) {
  QvSocket::setLastError(SOCKERR_TMOUT);
  std::thread([] { EXPECT_EQ(QvSocket::getLastError(), 0); }).join();
  EXPECT_EQ(QvSocket::getLastError(), -13);
  errno = EIO;
  QvSocket::setLastError(SOCKERR_OK);
  EXPECT_EQ(errno, 0);
}

TEST(QvSocket, NamesItsPeerOnDemand) {
  const Connection c;
  EXPECT_EQ(c.server->getPeerAddr(), c.client->getSockAddr());
  c.server->setPeerHostName("given");
  EXPECT_STREQ(c.server->getPeerHostName(), "given");
  c.server->setPeerHostName(nullptr);
  EXPECT_STREQ(c.server->getPeerHostName(), "localhost");
}

TEST(QvSocket, SetsOptionsOnItsDescriptor) {
  const Connection c;
  const SOCKET fd = c.client->getSocket();
  EXPECT_TRUE(c.client->isStreamSocket());
  c.client->setRecvTimeoutInBlockMode(5);
  c.client->setSendTimeoutInBlockMode(7);
  EXPECT_EQ(c.client->getRecvTimeoutInBlockMode(), 5u);
  EXPECT_EQ(c.client->getSendTimeoutInBlockMode(), 7u);
  c.client->setTcpCorkStatus(true);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_CORK), 1);
  c.client->setBlockMode(false);
  EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);

  QvSocket::setLinger(fd);
  c.client->close();
  char byte = 0;
  EXPECT_EQ(c.server->recv(&byte, 1), -1);
  EXPECT_EQ(errno, ECONNRESET);
}

TEST(QvSocket, LogsEachOptionThatIsRefused) {
  test::LogCapture log;
  const Descriptor notASocket(open("/dev/null", O_RDONLY));
  const SOCKET fd = notASocket.get();
  QvSocket socket;
  socket.attach(fd, false);

  errno = EDOM;
  socket.setDefaultOptFor();
  socket.setRecvTimeoutInBlockMode(5);
  socket.setSendTimeoutInBlockMode(6);
  EXPECT_EQ(socket.getRecvTimeoutInBlockMode() + socket.getSendTimeoutInBlockMode(), 0u);
  QvSocket::setBindtoDevice(fd, "0123456789abcdefgh");
  EXPECT_EQ(errno, EDOM);
  EXPECT_FALSE(QvSocket::setTransparentMode(fd, true) || socket.isTransparentMode());
  EXPECT_FALSE(socket.setSockMark(1, sizeof(int)) || socket.isStreamSocket());

  // The emulator refuses SO_MARK itself, with another error.
  const char* markRecord =
      test::isEmulated() ? "setSockMark: error errno=" : "setSockMark: error errno=88";
  const std::string records = log.take();
  for (const char* record :
       {"SO_KEEPALIVE 1 failed", "SO_REUSEADDR 1 failed", "SO_RCVTIMEO 5 failed",
        "SO_SNDTIMEO 6 failed", "SO_RCVTIMEO failed", "SO_SNDTIMEO failed",
        "Device after:0123456789abcdef @", "SO_BINDTODEVICE 0123456789abcdefgh failed",
        ", 1) failed @<setTransparentMode>", ") failed @<isTransparentMode>", markRecord,
        "SO_TYPE failed"})
    EXPECT_THAT(records, HasSubstr(record));
}

TEST(QvSocket, PeeksWithoutBlockingOrConsuming) {
  const Connection c;
  char buf[8] = {};
  EXPECT_EQ(c.server->peek(buf, sizeof buf), 0);
  EXPECT_EQ(c.client->send("abc", 3), 3);
  int events = 0;
  ASSERT_TRUE(c.server->waitSocket(true, false, 10, events));
  EXPECT_EQ(c.server->recv(buf, -1), 0);
  EXPECT_EQ(c.server->peek(buf, sizeof buf), 3);
  EXPECT_EQ(receive(c.server, 3), "abc");
}

TEST(QvSocket, MovesEverythingEvenIfItWasNotBlocking) {
  const Connection c;
  c.client->setBlockMode(false);
  c.server->setBlockMode(false);
  std::string data(8 << 20, '\0');
  for (size_t i = 0; i < data.size(); i += 251)
    data[i] = static_cast<char>(i);

  const std::jthread sender([&] {
    EXPECT_EQ(c.client->send_buffer(data.data(), data.size(), true), std::ssize(data));
    c.client->shutdown(false, true);
  });
  EXPECT_TRUE(receive(c.server, data.size() + 1) == data);
  EXPECT_TRUE(c.server->isBlockMode());
}

TEST(QvSocket, ShutsDownOnlyTheDirectionAskedFor) {
  const Connection c;
  c.client->shutdown(false, false);
  c.client->shutdown(true, false);
  EXPECT_EQ(receive(c.client, 1), "");
  EXPECT_EQ(c.client->send("x", 1), 1);
  c.client->shutdown(true, true);
  EXPECT_EQ(receive(c.server, 2), "x");
}

TEST(QvSocket, GathersBuffersAndSendsFiles) {
  const Connection c;
  const std::vector<const char*> buffers(21, "ab");
  const std::vector<unsigned> lengths(21, 1);
  EXPECT_EQ(c.client->writeV(buffers.data(), lengths.data(), 0), -1);
  EXPECT_EQ(c.client->writeV(buffers.data(), lengths.data(), 21), -1);
  EXPECT_EQ(c.client->writeV(buffers.data(), lengths.data(), 20), 20);

  const test::TempDir dir;
  const Descriptor file(open(dir.write("file", "0123456789").c_str(), O_RDONLY));
  off64_t offset = 2;
  EXPECT_EQ(c.client->sendFile(file.get(), &offset, 3), 3);
  EXPECT_EQ(c.client->sendFile64(file.get(), &offset, 2), 2);
  EXPECT_EQ(receive(c.server, 25), std::string(20, 'a') + "23456");
}
