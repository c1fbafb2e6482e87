#include "QvSocketHelper.h"

#include <gmock/gmock.h>

using Helper = QvSocketHelper;
using testing::ElementsAre;

TEST(QvSocketHelper, TellsNumbersAndLiteralsApart) {
  const struct {
    const char* text;
    bool numeric, v4, v6;
  } kCases[] = {
      {nullptr, false, false, false},
      {"", false, false, false},
      {" 80\t80\r\n", true, false, false},
      {" ", true, false, false},
      {"-1", false, false, false},
      {" 10.0.0.1\n", false, true, false},
      {"10.0.1", false, false, false},
      {"10.0.0.256", false, false, false},
      {"10.0.0.1:80", false, false, false},
      {"\t::1 ", false, false, true},
      {"::ffff:1.2.3.4", false, false, true},
      {"[::1]", false, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text ? c.text : "null");
    EXPECT_EQ(Helper::isNumericString(c.text), c.numeric);
    EXPECT_EQ(Helper::isIPv4Address(c.text), c.v4);
    EXPECT_EQ(Helper::isIPv6Address(c.text), c.v6);
    EXPECT_EQ(Helper::isIPAddress(c.text), c.v4 || c.v6);
  }
}

TEST(QvSocketHelper, FindsOffsets) {
  EXPECT_EQ(Helper::findStr("abcabc", "ca"), 2);
  EXPECT_EQ(Helper::findStr("abc", "x"), -1);
  EXPECT_EQ(Helper::findStr(nullptr, "x"), -1);
  EXPECT_EQ(Helper::findChr("abcabc", 'b'), 1);
  EXPECT_EQ(Helper::findChr(nullptr, 'b'), -1);
}

TEST(QvSocketHelper, TrimsOnlyTheFourBlanks) {
  EXPECT_EQ(Helper::trim(nullptr), "");
  EXPECT_EQ(Helper::trim(" \t\r\n"), "");
  EXPECT_EQ(Helper::trim(" \t\r\n\va b\f\n\r\t "), "\va b\f");
  const std::string body(20000, 'x');
  EXPECT_EQ(Helper::trim((' ' + body + ' ').c_str()), body);

  char buf[8];
  EXPECT_STREQ(Helper::trim("  abcd efghijklmnopq", buf, sizeof buf), "abcd");
  EXPECT_EQ(Helper::trim(nullptr, buf, sizeof buf), nullptr);
  char text[] = " ab ";
  EXPECT_EQ(Helper::trim(text, nullptr, 0), text + 1);
  EXPECT_STREQ(text, " ab");
}

TEST(QvSocketHelper, SplitsIntoTrimmedPieces) {
  std::vector<std::string> pieces;
  Helper::split("a, ,b;;c", ',', pieces);
  EXPECT_THAT(pieces, ElementsAre("a", "b;;c"));
  Helper::split(" a, ,b ;;c;", ';', pieces);
  EXPECT_THAT(pieces, ElementsAre("a, ,b", "c"));
  Helper::split(nullptr, ';', pieces);
  EXPECT_THAT(pieces, ElementsAre());
}

TEST(QvSocketHelper, DecodesFormData) {
  const std::pair<std::string, std::string> kCases[] = {
      {"a+b%41", "a bA"}, {"%2b%2541%e9", "+%41\xe9"}, {"abc%4", "abc"}, {"abc%", "abc"},
      {"%0z", "z"},
  };
  for (auto [text, decoded] : kCases) {
    Helper::PostDataDecode(text.data());
    EXPECT_EQ(text.c_str(), decoded);
  }
}

TEST(QvSocketHelper, FindsAFormFieldByThePrefixOfItsName) {
  const struct {
    const char *text, *name, *value, *left;
  } kCases[] = {
      {"a=1&b=2", "a", "1", "a=1"},
      {"ab=1&b=%32&c=3", "b", "%32", "ab=1&b=%32"},
      {"x=0&username=u", "user", "u", "x=0&username=u"},
      {"ab=1", "b", nullptr, "ab=1"},
      {"a=1&b", "b", nullptr, "a=1&b"},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    EXPECT_STREQ(Helper::getPostValue(text.data(), c.name), c.value) << c.text;
    EXPECT_STREQ(text.c_str(), c.left);
  }
}
