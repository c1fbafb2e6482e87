#include "ascii.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>

namespace {

TEST(Ascii, AgreesWithTheCLocaleOnEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto c = static_cast<char>(byte);
    EXPECT_EQ(ascii::isAlnum(c), isalnum(byte) != 0);
    EXPECT_EQ(ascii::isSpace(c), isspace(byte) != 0);
    EXPECT_EQ(ascii::hexValue(c) >= 0, isxdigit(byte) != 0);
    EXPECT_EQ(ascii::toLower(c), static_cast<char>(tolower(byte)));
    EXPECT_EQ(ascii::toUpper(c), static_cast<char>(toupper(byte)));
  }
}

TEST(Ascii, OrdersTextsAsStrcasecmp) {
  const char* const texts[] = {"", "a", "A", "ab", "B", "_", "\xC4", "\xE4"};
  for (const char* a : texts) {
    for (const char* b : texts)
      EXPECT_TRUE((ascii::compareIgnoreCase(a, b) <=> 0) == (strcasecmp(a, b) <=> 0)) << a << b;
  }
}

TEST(Ascii, TrimsOnlyTheGivenSet) {
  EXPECT_EQ(ascii::trim(" \ta b\r\n"), "a b");
  EXPECT_EQ(ascii::trim(" a\r\n", " \n"), "a\r");
  EXPECT_EQ(ascii::trim(" \t"), "");
}

}  // namespace
