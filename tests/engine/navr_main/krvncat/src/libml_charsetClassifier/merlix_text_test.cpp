/*
 * Checks two text helpers: one copies bytes without their byte order mark, the other cuts UTF-16
 * text into tokens.
 */
#include "merlix_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(MerlixText, CopiesWhatFollowsTheByteOrderMark) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFx", "x"}, {"\xFF\xFE\0\0x"s, "x"}, {"\0\0\xFE\xFFx"s, "x"},
      {"\xFF\xFE\0"s, "\0"s}, {"\xFE\xFF", ""},        {"\xEF\xBBxyz", "\xEF\xBBx"}};
  for (const auto& [source, copied] : cases) {
    std::string buffer(5, '-');
    const int count = ProcessContent(source.data(), buffer.data(), source.size(), 3);
    // The limit of 3 leaves room for two NUL bytes in the buffer of 5, and they must directly
    // follow what was copied.
    EXPECT_EQ(buffer.substr(0, count + 2), copied + "\0\0"s);
  }
}

TEST(MerlixText, CutsTokensAtDelimiters) {
  char16_t text[] = u"-1.5 \n \u2020 last";
  char16_t* state = nullptr;
  int span = 0;
  EXPECT_EQ(u16_atof(twobyte_strtok_r(text, " \n", &state, &span)), -1.5);
  EXPECT_EQ(span, 6);
  EXPECT_EQ(u16_strlen(twobyte_strtok_r(nullptr, " \n", &state, &span)), 1);
  // The word "last", which no delimiter follows, is not handed out.
  EXPECT_EQ(twobyte_strtok_r(nullptr, " \n", &state, &span), nullptr);
}

}  // namespace
