#include "string_functions.h"

#include <gtest/gtest.h>

namespace {

TEST(StringFunctions, TrimsBlanksAndTabsInPlace) {
  char text[] = " \ta b\n \t";
  EXPECT_EQ(TrimStringSpace(text), text + 2);
  EXPECT_STREQ(text, " \ta b\n");
  char blanks[] = " \t ";
  EXPECT_STREQ(TrimStringSpace(blanks), "");
}

TEST(StringFunctions, JoinsTheValuesOfADistinguishedName) {
  const std::pair<const char*, const char*> kCases[] = {
      {"DC=a,DC=b", "a.b"}, {"CN=x=y, DC=a", "x=y.a"}, {"a,b", ""}, {nullptr, ""}};
  for (const auto& [dn, name] : kCases) {
    std::string out = "stale";
    ReverseDomainName(dn, out);
    EXPECT_EQ(out, name);
  }
}

}  // namespace
