#include "QvSocketHostAddress.h"

#include <gmock/gmock.h>

#include "log_capture.h"
#include "socket_fixtures.h"

using test::ip;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(QvSocketHostAddress, ResolvesATextWithoutDuplicates) {
  const QvSocketHostAddress local(" localhost ");
  EXPECT_EQ(local.name, "localhost");
  EXPECT_EQ(local.getPreferedAddr(), ip("127.0.0.1"));

  EXPECT_THAT(QvSocketHostAddress("192.0.2.1").addresses, ElementsAre(ip("192.0.2.1")));

  const QvSocketHostAddress v6("2001:db8::1");
  EXPECT_EQ(v6.name, "2001:db8::1");
  EXPECT_THAT(v6.addresses, ElementsAre(ip("2001:db8::1")));
  EXPECT_FALSE(v6.getPreferedAddr(AF_INET).isInited());

  EXPECT_THAT(QvSocketHostAddress(test::kUnresolvable).addresses, IsEmpty());
  EXPECT_THAT(QvSocketHostAddress(" \t").name, IsEmpty());
}

TEST(QvSocketHostAddress, ResolvesAnAddressBackOrStaysEmpty) {
  test::LogCapture log;
  const QvSocketHostAddress local(ip("127.0.0.1"));
  EXPECT_EQ(local.name, "localhost");
  EXPECT_TRUE(local.contains(ip("127.0.0.1", 80)));

  const QvSocketHostAddress nameless(ip("::"));
  EXPECT_THAT(nameless.name, IsEmpty());
  EXPECT_THAT(nameless.addresses, IsEmpty());
  EXPECT_THAT(log.take(), HasSubstr("[Sockwerk] QvSocketHostAddress::QvSocketHostAddress: error: "
                                    "gethostbyaddr :: failed, h_errno: 1,"));
}

TEST(QvSocketHostAddress, TakesOverAResolverEntryAsItStands) {
  char name[] = "www";
  char alias[] = "web";
  char bytes[] = {10, 0, 0, 1};
  char* aliases[] = {alias, nullptr};
  char* list[] = {bytes, bytes, nullptr};
  hostent entry{name, aliases, AF_INET, sizeof bytes, list};

  QvSocketHostAddress host(&entry);
  EXPECT_EQ(host.name, "www");
  EXPECT_THAT(host.addresses, ElementsAre(ip("10.0.0.1"), ip("10.0.0.1")));

  entry.h_addrtype = AF_INET6;
  host.setFrom(&entry);
  EXPECT_THAT(host.aliases, ElementsAre("web"));
  EXPECT_THAT(host.addresses, IsEmpty());
}

TEST(QvSocketHostAddress, MergesWhatIsNew) {
  QvSocketHostAddress host;
  host.name = "a";
  host.aliases = {"x"};
  host.addresses = {ip("10.0.0.1")};
  QvSocketHostAddress other;
  other.name = "b";
  other.aliases = {"x", "", "y", "b"};
  other.addresses = {ip("10.0.0.1", 80), {}, ip("255.255.255.255"), ip("255.255.255.254")};

  host.addFrom(other, true);
  EXPECT_EQ(host.name, "a");
  EXPECT_THAT(host.aliases, ElementsAre("x", "b", "y"));
  EXPECT_THAT(host.addresses, ElementsAre(ip("10.0.0.1"), ip("255.255.255.254")));

  host.addFrom(other, false);
  EXPECT_TRUE(host.contains(ip("255.255.255.255")));
}
