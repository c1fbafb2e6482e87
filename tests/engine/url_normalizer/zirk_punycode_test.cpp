/*
 * Checks Punycode encoding and decoding of single labels, with and without the xn-- prefix.
 * encode() and decode() allocate exactly the given room, pass it in as the capacity and read it
 * back as the length written, so the tests can set a limit to the character. Failures show up as
 * result codes.
 */
#include "zirk_punycode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text, or the result code.
std::string encode(std::u32string_view label, bool withPrefix, uint32_t room = 100) {
  const std::vector<uint32_t> points(label.begin(), label.end());
  std::vector<char> text(room);
  const int rc = zirk_encodePunyCode(points.data(), points.size(), text.data(), &room, withPrefix);
  return rc == ZIRK_CONVERTED ? std::string(text.data(), room) : std::to_string(rc);
}

struct Decoded {
  int result;
  std::u32string label;
};

Decoded decode(std::string_view text, bool withPrefix, uint32_t room = 100) {
  std::vector<uint32_t> points(room);
  const int rc = zirk_decodePunyCode(text.data(), text.size(), points.data(), &room, withPrefix);
  return {rc, {points.begin(), points.begin() + room}};
}

TEST(Punycode, MatchesTheSamplesOfRfc3492) {
  const std::pair<std::u32string, std::string> samples[] = {
      {U"他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
      {U"Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
      {U"なぜみんな日本語を話してくれないのか", "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
      {U"почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbadotcwatmq2g4l"},
      {U"PorquénopuedensimplementehablarenEspañol",
       "PorqunopuedensimplementehablarenEspaol-fmd56a"},
      {U"3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
      {U"安室奈美恵-with-SUPER-MONKEYS", "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
      {U"そのスピードで", "d9juau41awczczp"},
  };
  for (const auto& [label, text] : samples) {
    EXPECT_EQ(encode(label, false), text);
    EXPECT_EQ(decode(text, false).label, label) << text;
  }
}

TEST(Punycode, AddsThePrefixOnlyToLabelsThatNeedEncoding) {
  EXPECT_EQ(encode(U"bücher", true), "xn--bcher-kva");
  // Plain ASCII passes through unchanged even at 70 characters; the limit of 63 tested below
  // concerns encoded labels.
  EXPECT_EQ(encode(std::u32string(70, 'A'), true), std::string(70, 'A'));
  EXPECT_EQ(decode("XN--bcher-KVA", true).label, U"bücher");
  EXPECT_EQ(decode("bcher-kva", true).label, U"bücher");
  // Without prefix handling, xn-- is ordinary text. The last hyphen is the delimiter, and no
  // digits follow it, so the basic part xn--abc is the whole label.
  EXPECT_EQ(decode("xn--abc-", false).label, U"xn--abc");
}

TEST(Punycode, EncodingRespectsItsLimits) {
  // The result has 13 characters, so the buffer needs no place for a terminator.
  EXPECT_EQ(encode(U"bücher", true, 13), "xn--bcher-kva");
  EXPECT_EQ(encode(U"bücher", true, 12), "-11");
  EXPECT_EQ(encode(U"ü", true, 4), "-11");
  EXPECT_EQ(encode(U"abc", true, 2), "-11");
  // The prefix, 55 letters, the hyphen and three digits make 4 + 55 + 1 + 3 = 63; one more letter
  // exceeds the limit.
  EXPECT_EQ(encode(std::u32string(55, 'a') + U"ü", true).size(), 63u);
  EXPECT_EQ(encode(std::u32string(56, 'a') + U"ü", true), "-19");
  EXPECT_EQ(encode(U"a\x7FFFFFFF", false), "-19");
  // Here xn--a already fills the 5 characters, so the lack of room is reported instead of the code
  // point.
  EXPECT_EQ(encode(U"a\x7FFFFFFF", true, 5), "-11");
  EXPECT_EQ(encode(U"\xFFFFFFFF", true, 4), "-11");
}

TEST(Punycode, DecodingRefusesBadInput) {
  EXPECT_EQ(decode("", true).result, 1);
  EXPECT_EQ(decode("xn--", true).result, 0);
  // In kva the digits 10, 21 and 0 give 10 + 21 * 35 = 745 = 124 * 6 + 1, which puts 0x80 + 124,
  // the ü, at position 1. Without the a, the number has no final digit.
  EXPECT_EQ(decode("bcher-kv", false).result, -18);
  EXPECT_EQ(decode("bcher-k_a", false).result, -18);
  // With room for 5 the basic letters fit but the ü does not; with 4 the basic letters already
  // overflow.
  EXPECT_EQ(decode("bcher-kva", false, 5).result, -11);
  EXPECT_EQ(decode("bcher-kva", false, 4).result, -11);
  EXPECT_EQ(decode("99999999999999999999999999999999a", false).result, -18);
  EXPECT_EQ(decode("9016146o", false).result, -18);  // The code point 0x80000000.
}

TEST(Punycode, MapsDigitsInBothCases) {
  char character = 0;
  // Digits 0 to 25 are letters, in upper case when the flag is set, and 26 to 35 are the numerals
  // 0 to 9. Base 36 has no digit 36.
  EXPECT_TRUE(puny_encode_maptable(25, 1, &character) && character == 'Z');
  EXPECT_TRUE(puny_encode_maptable(35, 1, &character) && character == '9');
  EXPECT_FALSE(puny_encode_maptable(36, 0, &character));
}

}  // namespace
