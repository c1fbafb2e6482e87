#include <gmock/gmock.h>

#include "QvSocketHelper.h"
#include "log_capture.h"
#include "socket_fixtures.h"

using Helper = QvSocketHelper;
using test::ip;
using testing::HasSubstr;

TEST(QvSocketHelperResolve, APortInTheTextStandsInForPortZero) {
  EXPECT_EQ(Helper::getHostAddr("192.0.2.1:81", 0, false).toString(true), "192.0.2.1:81");
  EXPECT_EQ(Helper::getHostAddr("192.0.2.1:81", 82, false).toString(true), "192.0.2.1:82");
  EXPECT_EQ(Helper::getHostAddr(" http://[::1]:81/x", 0, false).toString(true), "[::1]:81");
  EXPECT_EQ(Helper::getHostAddr("localhost:81", 0, false).toString(true), "127.0.0.1:81");
}

TEST(QvSocketHelperResolve, TakesOneAnswerForAllSocketTypes) {
  // Not a dotted quad, so it goes to the resolver, which reads it as a number.
  std::vector<QvSocketAddress> found = {ip("::1")};
  Helper::getHostAddr("127.1", 80, found, false);
  EXPECT_THAT(found, testing::ElementsAre(ip("127.0.0.1", 80)));
}

TEST(QvSocketHelperResolve, SaysWhyATextGivesNoAddress) {
  const struct {
    const char* text;
    bool numericOnly;
    const char* record;
  } kCases[] = {
      {"8080", false, "getaddrinfo 8080 failed, hostname is empty @<getHostAddr>"},
      {"a*b:1", false, "getaddrinfo a*b:1,a*b failed, hostname contains invalid chars"},
      {test::kUnresolvable, false, "getaddrinfo no..such,no..such failed, h_errno: -"},
      {"8080", true, nullptr},
      {"localhost", true, nullptr},
      {" ", false, nullptr},
  };
  for (const auto& c : kCases) {
    test::LogCapture log;
    EXPECT_FALSE(Helper::getHostAddr(c.text, 80, c.numericOnly).isInited()) << c.text;
    if (c.record)
      EXPECT_THAT(log.take(), HasSubstr(c.record));
    else
      EXPECT_THAT(log.take(), testing::IsEmpty());
  }
}

TEST(QvSocketHelperResolve, PrefersTheFirstIPv4Address) {
  std::vector<QvSocketAddress> list = {ip("::2"), ip("::1"), ip("10.0.0.2"), ip("10.0.0.1")};
  EXPECT_EQ(&Helper::getPreferedAddr(list), &list[2]);
  EXPECT_EQ(&Helper::getPreferedAddr(list, 0), &list[2]);
  EXPECT_EQ(&Helper::getPreferedAddr(list, AF_INET6), &list[0]);
  list.resize(2);
  EXPECT_EQ(&Helper::getPreferedAddr(list), &list[0]);
  EXPECT_FALSE(Helper::getPreferedAddr(list, AF_INET).isInited());
  EXPECT_FALSE(Helper::getPreferedAddr({}).isInited());
}

TEST(QvSocketHelperResolve, NamesAnAddressOrFallsBackOnItsLiteral) {
  test::LogCapture log;
  bool numeric = true;
  EXPECT_EQ(Helper::getHostName(ip("127.0.0.1"), numeric), "localhost");
  EXPECT_STREQ(Helper::getHostName2(ip("::"), numeric), "::");
  EXPECT_FALSE(numeric);
  EXPECT_STREQ(Helper::getHostName2(QvSocketAddress("/run/x")), "");

  char tooSmall[4];
  EXPECT_STREQ(Helper::getHostName(ip("127.0.0.1"), tooSmall, sizeof tooSmall, numeric), "127");
  EXPECT_TRUE(numeric);
  EXPECT_THAT(log.take(), HasSubstr("error: getnameinfo 127.0.0.1 failed, h_errno: -"));
}

TEST(QvSocketHelperResolve, FindsTheCanonicalName) {
  test::LogCapture log;
  EXPECT_EQ(Helper::getHostCanonName("LocalHost"), "localhost");
  EXPECT_EQ(Helper::getHostCanonName(nullptr), "");
  EXPECT_STREQ(Helper::getHostCanonName2(test::kUnresolvable), "");
  EXPECT_THAT(log.take(), HasSubstr("getHostCanonName: error: getaddrinfo failed, no..such"));
}
