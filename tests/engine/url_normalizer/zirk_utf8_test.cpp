/*
 * Checks the conversion between UTF-8 and code points at its boundaries. In both directions the
 * last argument carries the capacity in and the count out, so lowering it by one after a success
 * tests the smallest buffer that must fail.
 */
#include "zirk_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<uint32_t>;

TEST(UnicodePoints, ConvertsTheEdgesOfEachLengthBothWays) {
  // The neighbours 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF and 0x10000 are where the encoding grows
  // by a byte. 0xD7FF and 0xE000 enclose the surrogates.
  const Points points = {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
  const std::string bytes = "\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF";

  Points decoded(points.size());
  uint32_t count = decoded.size();
  EXPECT_EQ(UTF8toUnicodePoint(bytes.data(), bytes.size(), decoded.data(), &count), 1);
  EXPECT_EQ(decoded, points);
  --count;
  EXPECT_EQ(UTF8toUnicodePoint(bytes.data(), bytes.size(), decoded.data(), &count), -11);

  char encoded[32];
  uint32_t length = sizeof encoded;
  EXPECT_EQ(UnicodePointtoUTF8(points.data(), points.size(), encoded, &length), 1);
  EXPECT_EQ(std::string(encoded, length), bytes);
  --length;
  EXPECT_EQ(UnicodePointtoUTF8(points.data(), points.size(), encoded, &length), -11);
}

TEST(UnicodePoints, DecodingChecksOnlyTheShapeButEncodingAlsoTheValue) {
  Points points(3);
  uint32_t count = points.size();
  // In order: a continuation byte without a lead, a five-byte form, a sequence cut short, and two
  // leads followed by something other than a continuation.
  for (const std::string bad : {"\x80", "\xF8\x80\x80\x80\x80", "\xE2\x82", "\xC3\xC3", "\xC3!"})
    EXPECT_EQ(UTF8toUnicodePoint(bad.data(), bad.size(), points.data(), &count), -1);

  // These have the right shape but encode an overlong slash, a surrogate and a value above
  // 0x10FFFF. The count must still allow three points after the failures above.
  EXPECT_EQ(UTF8toUnicodePoint("\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", 9, points.data(), &count),
            1);
  EXPECT_EQ(points, (Points{'/', 0xD800, 0x110000}));

  char bytes[4];
  uint32_t length = sizeof bytes;
  for (const uint32_t point : {0xD800, 0xDFFF, 0x110000})
    EXPECT_EQ(UnicodePointtoUTF8(&point, 1, bytes, &length), -1);
}

}  // namespace
