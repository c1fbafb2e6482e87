/*
 * Checks how IPv4 and IPv6 literals are parsed, printed and classified. The table tests go through
 * canonical(), which passes zirk_normalizeIPStr an unterminated copy of the text and yields an
 * empty string for a refusal. The later tests call the binary conversions and the private-range
 * checks directly, because byte order and buffer sizes do not show in canonical text.
 */
#include "zirk_ip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace {

std::string canonical(std::string_view text) {
  const std::vector<char> input(text.begin(), text.end());
  // The old content makes a refusal prove that it clears the buffer: with a result of 0 and
  // "stale" still there, the length comparison would fail with 0 against 5.
  char out[ZIRK_IP_TEXT_SIZE] = "stale";
  const size_t length = zirk_normalizeIPStr(input.data(), input.size(), out, sizeof out);
  EXPECT_EQ(length, std::string(out).size());
  return out;
}

TEST(IpLiteral, PrintsEveryFormCanonically) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "0.0.0.1"},
      {"1.2", "1.0.0.2"},
      {"1.2.3", "1.2.0.3"},
      {"010.0X1f.1.0", "8.31.1.0"},
      {"1.0xffffff", "1.255.255.255"},
      {"4294967294", "255.255.255.254"},
      {"255.255.255.255", "255.255.255.255"},
      {"0000.0000.0000.0001", "0.0.0.1"},
      {"::", "::"},
      {"0:0::1", "::1"},
      {"1::", "1::"},
      {"000A:0b:C:d:1:2:3:FFFF", "a:b:c:d:1:2:3:ffff"},
      {"1:0:2:3:4:5:6:7", "1::2:3:4:5:6:7"},
      {"1:2:3:4:5:6:7::", "1:2:3:4:5:6:7::"},
      {"1:0:0:2:0:0:3:4", "1::2:0:0:3:4"},
      {"1:0:0:2:0:0:0:4", "1:0:0:2::4"},
      {"::ffff:a00:1", "::ffff:10.0.0.1"},
      {"::fffe:10.0.0.1", "::fffe:a00:1"},
      {"::1.2", "::1.0.0.2"},
      {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(canonical(text), expected) << text;
}

TEST(IpLiteral, RefusesWhatIsNoAddress) {
  for (const char* text : {"", "1.", "1.2.3.4.", "1.2.3.4.5", "1..2", "+1", "1. 2", "08", "0x",
                           "1a", "256.1", "1.0x1000000", "1.2.65536", "1.2.3.256", "4294967295",
                           "4294967297", "0x100000001", "0000.0000.0000.00001"})
    EXPECT_EQ(canonical(text), "") << text;
  for (const char* text : {":", ":1", ":::", "1:", "::1:", "1::2::3", "::12345", "::g", "[::1]",
                           "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9", "1:2:3:4::5:6:7:8", "1.2.3.4::",
                           "::1.2.3.4:5", "1:2:3:4:5:6:7:1.2.3.4", "1:2:3:4:5:6::1.2.3.4"})
    EXPECT_EQ(canonical(text), "") << text;
}

TEST(IpLiteral, UsesNetworkOrderAndRespectsBufferSizes) {
  std::string address(16, '\0');
  // A null buffer of size 0 asks for validation alone; a real buffer that is too small fails.
  EXPECT_EQ(zirk_convertIPv4Addr("1.2.3.4", 7, nullptr, 0), 1);
  EXPECT_EQ(zirk_convertIPv4Addr("1.2.3.4", 7, address.data(), 3), 0);
  EXPECT_EQ(zirk_convertIPv6Addr("::", 2, nullptr, 0), 1);
  EXPECT_EQ(zirk_convertIPv6Addr("::", 2, address.data(), 15), 0);
  ASSERT_EQ(zirk_convertIPv6Addr("102:304::5", 10, address.data(), 16), 1);
  EXPECT_EQ(test::toHex(address), "01020304000000000000000000000005");

  char text[11];
  // The IPv6 address starts with the bytes 1, 2, 3, 4, which serve here as an IPv4 address. Its
  // text needs 7 characters and a terminator, so 8 is enough and 7 fails, leaving an empty string.
  EXPECT_EQ(zirk_convertIPv4Str(address.data(), 0, text, 8), 7);
  EXPECT_STREQ(text, "1.2.3.4");
  EXPECT_EQ(zirk_convertIPv4Str(address.data(), 4, text, 7), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(zirk_convertIPv6Str(address.data(), 16, text, 11), 10);
  EXPECT_EQ(zirk_convertIPv6Str(address.data(), 16, text, 10), 0);
}

TEST(IpLiteral, KnowsTheEdgesOfThePrivateRanges) {
  for (const std::string text :
       {"10.255.0.1", "127.0.0.1", "172.16.0.0", "172.31.255.255", "192.168.9.9", "169.254.1.1",
        "::", "::1", "fe80::1", "fc00::", "fdff::1", "ff02::1", "fec0::1", "::ffff:10.0.0.1"})
    EXPECT_EQ(zirk_isPrivateIP(text.data(), text.size()), 1) << text;
  for (const std::string text :
       {"11.0.0.0", "0.0.0.0", "172.15.255.255", "172.32.0.0", "192.169.0.0", "169.255.0.0", "::2",
        "2001:db8::1", "fe7f::", "fbff::", "::ffff:8.8.8.8", "::10.0.0.1", "::1:ffff:a00:1",
        "localhost", ""})
    EXPECT_EQ(zirk_isPrivateIP(text.data(), text.size()), 0) << text;

  const uint8_t bytes[20] = {10};
  EXPECT_EQ(zirk_isPrivateIPv4(bytes, 8), 0);
  EXPECT_EQ(zirk_isPrivateIPv6(bytes + 1, 19), 0);
}

}  // namespace
