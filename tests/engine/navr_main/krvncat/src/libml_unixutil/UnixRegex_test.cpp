#include "UnixRegex.h"

#include <gtest/gtest.h>

namespace {

TEST(UnixRegex, MatchesWholeTextsOnly) {
  UnixRegex regex("ab+");
  EXPECT_TRUE(regex.match("aBB"));
  EXPECT_FALSE(regex.match("xab"));
  EXPECT_FALSE(regex.match("abx"));
  EXPECT_FALSE(UnixRegex("ab+", 0, true).match("aBB"));
  EXPECT_FALSE(UnixRegex("(").match("("));
}

TEST(UnixRegex, HandsOutItsGroups) {
  UnixRegex regex("([a-z]+)=([0-9]+)(;)", 2);
  EXPECT_STREQ(regex.match_bracketed_term("- key=42;", 0)->c_str(), "key");
  EXPECT_STREQ(regex.match_bracketed_term("- key=42;", 1)->c_str(), "42");
  EXPECT_EQ(regex.match_bracketed_term("- key=42;", 2), nullptr);
  EXPECT_EQ(regex.match_bracketed_term("- key=42;", -1), nullptr);
  EXPECT_EQ(regex.match_bracketed_term("none", 0), nullptr);
}

}  // namespace
