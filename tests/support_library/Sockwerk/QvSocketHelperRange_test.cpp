#include <gtest/gtest.h>

#include "QvSocketHelper.h"
#include "socket_fixtures.h"

using test::ip;

TEST(QvSocketHelperRange, RangeIncludesBothEnds) {
  const struct {
    const char *first, *last, *address;
    bool inside;
  } kCases[] = {
      {"10.0.0.1", "10.0.0.10", "10.0.0.1", true},
      {"10.0.0.1", "10.0.0.10", "10.0.0.10", true},
      {"10.0.0.1", "10.0.0.10", "10.0.0.0", false},
      {"10.0.0.1", "10.0.0.10", "10.0.0.11", false},
      {"10.0.0.200", "200.0.0.1", "128.0.0.255", true},
      {"10.0.0.1", "10.0.0.10", "::ffff:10.0.0.5", true},
      {"10.0.0.1", "10.0.0.10", "a00:5::", false},
      {"2001:db8::1", "2001:db8::1:0", "2001:db8::ffff", true},
      {"2001:db8::1", "2001:db8::1:0", "2001:db8::1:1", false},
      {"::ffff:10.0.0.1", "::ffff:10.0.0.9", "::ffff:10.0.0.5", true},
      {"::", "ffff::", "10.0.0.5", false},
      {"10.0.0.1", "ffff::", "10.0.0.5", false},
      {"", "", "", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QvSocketHelper::isInIPRange(ip(c.first), ip(c.last), ip(c.address)), c.inside)
        << c.address << " in " << c.first << '-' << c.last;
  }
}

TEST(QvSocketHelperRange, PrefixComparesLeadingBits) {
  const struct {
    const char* network;
    unsigned char length;
    const char* address;
    bool inside;
  } kCases[] = {
      {"192.0.2.0", 24, "192.0.2.255", true},     {"192.0.2.0", 24, "192.0.3.0", false},
      {"192.0.2.9", 25, "192.0.2.127", true},     {"192.0.2.9", 25, "192.0.2.128", false},
      {"192.0.2.9", 32, "192.0.2.9", true},       {"192.0.2.9", 32, "192.0.2.8", false},
      {"192.0.2.9", 33, "192.0.2.9", false},      {"192.0.2.9", 0, "::ffff:8.8.8.8", true},
      {"192.0.2.9", 0, "2001:db8::", false},      {"2001:db8::", 32, "2001:db8:1::1", true},
      {"2001:db8::", 31, "2001:db9::", true},     {"2001:db8::", 31, "2001:dba::", false},
      {"2001:db8::1", 128, "2001:db8::1", true},  {"2001:db8::1", 128, "2001:db8::", false},
      {"2001:db8::1", 129, "2001:db8::1", false}, {"::ffff:0:0", 96, "::ffff:1.2.3.4", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QvSocketHelper::isInIPMaskCDIR(ip(c.network), c.length, ip(c.address)), c.inside)
        << c.address << " in " << c.network << '/' << int{c.length};
  }
}

TEST(QvSocketHelperRange, MaskIsForIPv4Only) {
  const QvSocketAddress network = ip("192.0.2.0");
  EXPECT_TRUE(QvSocketHelper::isInIPv4Mask(network, ip("255.255.255.0"), ip("192.0.2.77")));
  EXPECT_FALSE(QvSocketHelper::isInIPv4Mask(network, ip("255.255.255.0"), ip("192.0.3.77")));
  EXPECT_TRUE(QvSocketHelper::isInIPv4Mask(network, 0xFF00FF00, ip("::ffff:192.9.2.9")));
  EXPECT_FALSE(QvSocketHelper::isInIPv4Mask(network, 0, ip("::1")));
  EXPECT_FALSE(QvSocketHelper::isInIPv4Mask(network, ip("::"), network));
}
