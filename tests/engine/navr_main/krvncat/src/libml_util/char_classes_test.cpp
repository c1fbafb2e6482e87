#include "char_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

namespace {

TEST(CharClasses, HaveTheirNumbersOfMembers) {
  std::string all(255, '\0');
  std::iota(all.begin(), all.end(), 1u);
  EXPECT_EQ(count_occur_space(all.c_str(), 999), 7);
  EXPECT_EQ(count_occur_punct(all.c_str(), 999), 24);
  EXPECT_EQ(count_occur_standard(all.c_str(), 999), 151);
  EXPECT_EQ(count_occur_upper(all.c_str(), 'C'), 3);

  const std::pair<bool (*)(char), int> classes[] = {
      {is_domain, 65},         {is_re_special, 14},  {is_inword_punct, 8}, {is_endword_punct, 14},
      {is_startword_punct, 7}, {is_open_bracket, 3}, {is_close_bracket, 3}};
  for (const auto& [isMember, members] : classes)
    EXPECT_EQ(std::count_if(all.begin(), all.end(), isMember), members);
}

TEST(CharClasses, ScannersStopBeforeTheTerminator) {
  const char text[] = "10.a-b(\xA0x";
  EXPECT_EQ(next_non_IP(text), text + 3);
  EXPECT_EQ(next_non_domain(text), text + 6);
  EXPECT_EQ(next_space_bracket(text), text + 6);
  EXPECT_EQ(next_space(text), text + 7);
  EXPECT_EQ(next_non_space(text + 7), text + 8);
  EXPECT_EQ(next_non_space(" \t"), nullptr);

  EXPECT_TRUE(isUpper("") && isUpper("AZ") && isHexString("0a F9"));
  EXPECT_FALSE(isUpper("A1") || isUpper(nullptr) || isHexString("0g") || isHexString(nullptr));
}

TEST(CharClasses, RecognisesNumbers) {
  const struct {
    std::string text;
    bool plain, readable;
  } cases[] = {
      {"5.", true, true},   {".5", true, true},      {"-1.5", true, true},  {"$-1.5", false, true},
      {"15%", false, true}, {"15$", false, true},    {"$5%", false, false}, {"-$5", false, false},
      {"-", false, false},  {".", false, false},     {"+1", false, false},  {"1%5", false, false},
      {"", false, false},   {"1.2.3", false, false}, {"$", false, false},
  };
  for (const auto& [text, plain, readable] : cases) {
    EXPECT_EQ(is_number(text.c_str()), plain) << text;
    EXPECT_EQ(is_HR_number((text + "x").c_str(), text.size()), readable) << text;
  }
  EXPECT_FALSE(is_HR_number("12", 3));
}

}  // namespace
