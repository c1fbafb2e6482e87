#include "QvSocketBuffer.h"

#include <gmock/gmock.h>

#include <deque>

#include "socket_fixtures.h"

using namespace std::string_literals;

namespace {

// Takes as many bytes as each entry of `sendResults` says, or returns it; after those, all.
struct ScriptedSocket : QvSocket {
  int send(const void* data, int size) override {
    if (!sendResults.empty()) {
      size = sendResults.front();
      sendResults.pop_front();
    }
    if (size > 0)
      sent.emplace_back(static_cast<const char*>(data), size);
    return size;
  }

  std::deque<int> sendResults;
  std::vector<std::string> sent;
};

class QvSocketBufferSend : public testing::Test {
 protected:
  QvSocketBufferSend() { handle.attach(socket, false); }

  ScriptedSocket* socket = new ScriptedSocket;
  QvSocketPtr handle;
};

// The far end of a connection over which `bytes`, and then the end of the stream, have arrived.
QvSocketPtr streamOf(const std::string& bytes) {
  const test::Connection c;
  c.client->send_buffer(bytes.data(), bytes.size(), true);
  return c.server;
}

}  // namespace

TEST_F(QvSocketBufferSend, SendsOnlyFullBuffersUntilItIsFlushed) {
  QvSocketBuffer buffer(handle, 8);
  EXPECT_EQ(buffer.flush(), 0);
  EXPECT_EQ(buffer.send("012", 3), 3);
  EXPECT_EQ(buffer.send("3456789abcdefghij", 17), 17);
  EXPECT_THAT(socket->sent, testing::ElementsAre("01234567", "89abcdef"));
  EXPECT_EQ(buffer.flush(), 4);
  EXPECT_EQ(socket->sent.back(), "ghij");
}

TEST_F(QvSocketBufferSend, NeitherLosesNorRepeatsBytesAfterAShortOrFailedSend) {
  QvSocketBuffer buffer(handle, 8);
  socket->sendResults = {3, 0, 2, -1};
  EXPECT_EQ(buffer.send("012345678", 9), -1);
  EXPECT_EQ(buffer.flush(), -1);
  EXPECT_EQ(buffer.flush(), 3);
  EXPECT_THAT(socket->sent, testing::ElementsAre("012", "34", "567"));
}

TEST(QvSocketBuffer, ReadsThroughItsBuffer) {
  QvSocketBuffer buffer(streamOf("0123456789ab"), 4);
  char buf[16] = {};
  EXPECT_EQ(buffer.recv(buf, 1), 1);
  EXPECT_EQ(buffer.recv(buf + 1, 8), 3);
  EXPECT_EQ(buffer.recv_buffer(buf + 4, 6), 6);
  EXPECT_STREQ(buf, "0123456789");
  EXPECT_EQ(buffer.recv_buffer(buf, 3), -1);
  EXPECT_EQ(buffer.recv(buf, 1), 0);
}

TEST(QvSocketBuffer, ReadsOnlyABlockThatHasAPayloadAndFits) {
  const struct {
    std::string stream;
    int capacity, result;
  } kCases[] = {
      {"\0\0\0\6abc"s, 6, 6},     {"\0\0\0\6ab"s, 5, -1},        {"\0\0\0\6ab"s, 3, -1},
      {"\0\0\0\6a"s, 8, -1},      {"\0\0\0\4ab"s, 8, -1},        {"\0\0\0\0ab"s, 8, -1},
      {"\x80\0\0\0wxyz"s, 4, -1}, {"\xff\xff\xff\xffz"s, 8, -1}, {"\0\0"s, 8, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.stream));
    std::string buf(16, '.');
    EXPECT_EQ(QvSocketBuffer(streamOf(c.stream), 3).recv_block(buf.data(), c.capacity), c.result);
    EXPECT_EQ(buf.find_first_not_of('.', c.capacity), std::string::npos);
    EXPECT_TRUE(buf.starts_with(c.stream.substr(0, std::max(c.result, 0))));
  }
}

TEST(QvSocketBuffer, KnowsWhetherAWholeBlockIsBuffered) {
  const std::pair<std::string, bool> kCases[] = {
      {"\0\0\0\6ab"s, true}, {"\0\0\0\6a"s, false}, {"\0\0\0"s, false}, {"\xff\0\0\0z"s, false}};
  for (const auto& [stream, whole] : kCases) {
    QvSocketBuffer buffer(streamOf('.' + stream), 16);
    EXPECT_FALSE(buffer.has_block());
    char first = 0;
    buffer.recv(&first, 1);
    EXPECT_EQ(buffer.has_block(), whole) << testing::PrintToString(stream);
  }
}
