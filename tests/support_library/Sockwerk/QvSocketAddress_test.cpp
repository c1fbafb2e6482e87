#include "QvSocketAddress.h"

#include <gtest/gtest.h>

#include <thread>

#include "socket_fixtures.h"

using test::ip;

TEST(QvSocketAddress, IsMadeFromLiteralsAndNames) {
  EXPECT_EQ(ip(" 10.0.0.1\n", 80).toString(true), "10.0.0.1:80");
  EXPECT_EQ(QvSocketAddress("localhost", 80, false).toString(true), "127.0.0.1:80");
  for (const char* text : {"8080", "", "localhost", "10.0.0.1:80", "[::1]", "10.1"})
    EXPECT_FALSE(ip(text, 80).isInited()) << text;
  EXPECT_FALSE(ip(nullptr).isInited());
}

TEST(QvSocketAddress, HoldsThePlatformsStructures) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_port = htons(0x1234);
  v4.sin_addr.s_addr = htonl(0xC0000207);
  QvSocketAddress address = v4;
  EXPECT_EQ(address.toString(true), "192.0.2.7:4660");

  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_addr = in6addr_loopback;
  v6.sin6_scope_id = 3;
  address = v6;
  address.setPort(25);
  EXPECT_TRUE(address.isSameAddr(ip("::1", 25), true));

  address = std::string(200, 'p').c_str();
  address.setPort(25);
  EXPECT_TRUE(address.isUNIXAddr());
  EXPECT_FALSE(address.hasIPorPort());
  EXPECT_EQ(address.toString(true), std::string(108, 'p'));

  address.clear();
  EXPECT_EQ(address.toString(true), "");
}

TEST(QvSocketAddress, ClassifiesItsIP) {
  const struct {
    const char* text;
    bool hasIP, loopback, mapped;
  } kCases[] = {
      {"127.0.0.1", true, true, false},        {"::1", true, true, false},
      {"127.0.0.2", true, false, false},       {"0.0.0.0", false, false, false},
      {"::ffff:127.0.0.1", true, false, true}, {"::", false, false, false},
      {"1::ffff:0:1", true, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ip(c.text).hasIP(), c.hasIP);
    EXPECT_EQ(ip(c.text).isLoopback(), c.loopback);
    EXPECT_EQ(ip(c.text).isMappedIPv4Addr(), c.mapped);
    EXPECT_TRUE(ip(c.text, 1).hasIPorPort());
  }
  EXPECT_EQ(ip("::ffff:192.0.2.7", 25).getIPv4AddrOfMapped().toString(true), "192.0.2.7:25");
  EXPECT_FALSE(ip("2001:db8::1", 25).getIPv4AddrOfMapped().isInited());
}

TEST(QvSocketAddress, OrdersByFamilyThenAddressThenPort) {
  const QvSocketAddress ascending[] = {
      {},
      QvSocketAddress("/a"),
      QvSocketAddress("/b"),
      ip("9.0.0.255", 900),
      ip("10.0.0.1", 255),
      ip("10.0.0.1", 256),
      ip("200.0.0.0", 1),
      ip("::1", 1),
      ip("fe80::", 1),
  };
  for (const auto& a : ascending) {
    for (const auto& b : ascending) {
      SCOPED_TRACE(a.toString(true) + " with " + b.toString(true));
      EXPECT_EQ(std::tuple(a<b, a <= b, a == b, a != b, a >= b, a> b),
                std::tuple(&a<&b, &a <= &b, &a == &b, &a != &b, &a >= &b, &a> & b));
    }
  }
  EXPECT_EQ(ip("10.0.0.1"), ip("10.0.0.1", 80));
  EXPECT_FALSE(ip("10.0.0.1").isSameAddr(ip("10.0.0.1", 80), true));
  EXPECT_TRUE(ip("10.0.0.1", 81).isSameAddr(ip("10.0.0.1", 80), false));
}

TEST(QvSocketAddress, PrintsItself) {
  const struct {
    const char* literal;
    unsigned short port;
    const char *withPort, *header;
  } kCases[] = {
      {"192.0.2.1", 0, "192.0.2.1:0", "192.0.2.1"},
      {"192.0.2.1", 65535, "192.0.2.1:65535", "192.0.2.1:65535"},
      {"::1", 0, "[::1]:0", "[::1]"},
      {"::1", 443, "[::1]:443", "[::1]:443"},
  };
  for (const auto& c : kCases) {
    const QvSocketAddress address = ip(c.literal, c.port);
    EXPECT_EQ(address.toString(false), c.literal);
    EXPECT_STREQ(address.toString2(true), c.withPort);
    EXPECT_EQ(address.toHttpHeaderString(), c.header);
    EXPECT_STREQ(address.toHttpHeaderString2(), c.header);
    EXPECT_EQ(QvSocketAddress::toHttpHeaderString(c.literal, c.port), c.header);
  }
  EXPECT_STREQ(QvSocketAddress::toHttpHeaderString2("example.com", 8080), "example.com:8080");
  const char* noHost = nullptr;
  EXPECT_EQ(QvSocketAddress::toHttpHeaderString(noHost, 80), ":80");
  EXPECT_EQ(QvSocketAddress("/run/x").toHttpHeaderString(), "");

  char small[6];
  EXPECT_STREQ(ip("192.0.2.1").toString(false, small, sizeof small), "192.0");
  EXPECT_STREQ(ip("::1", 443).toString(true, small, sizeof small), "[::1]");
}

TEST(QvSocketAddress, PrintsItsHostName) {
  EXPECT_EQ(ip("127.0.0.1", 80).toHostName(false), "localhost");
  EXPECT_STREQ(ip("127.0.0.1", 80).toHostName2(true), "localhost:80");
  EXPECT_EQ(QvSocketAddress("/run/x").toHostName(true), "/run/x");
  // The resolver knows without asking a server that this one has no name.
  EXPECT_EQ(ip("::", 80).toHostName(true), "[::]:80");
}

TEST(QvSocketAddress, EachThreadHasItsOwnTextBuffer) {
  const char* mine = ip("192.0.2.1").toString2(false);
  std::thread([] { ip("192.0.2.2").toString2(false); }).join();
  EXPECT_STREQ(mine, "192.0.2.1");
}
