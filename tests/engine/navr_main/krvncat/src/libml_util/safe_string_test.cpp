#include "safe_string.h"

#include "ml_memory.h"
#include "ml_probes.h"

namespace {

std::string changedBy(void (*change)(char*), std::string text) {
  change(nullptr);
  change(text.data());
  return text.c_str();
}

TEST(SafeString, ComparesUnsignedBytesAndRanksNullAboveAll) {
  EXPECT_EQ(safe_strcmp(nullptr, nullptr), 1);
  EXPECT_EQ(safe_strncmp("a", nullptr, 1), 1);
  EXPECT_EQ(safe_strcasecmp(nullptr, "a"), 1);
  EXPECT_EQ(safe_strcasecmp("A\xE9", "aB"), 0xE9 - 'b');
  EXPECT_EQ(safe_strcasecmp("A", "ab"), -'b');
  EXPECT_EQ(safe_strncasecmp("ABx", "aby", 2), 0);
  EXPECT_TRUE(strEqual(nullptr, nullptr));
  EXPECT_FALSE(strEqualIC("", nullptr));
}

TEST(SafeString, TestsBothEnds) {
  const struct {
    const char* text;
    const char* part;
    bool starts, startsIC, ends, endsIC;
  } cases[] = {
      {"abAB", "ab", true, true, false, true},        {"abAB", "AB", false, true, true, true},
      {"ab", "abab", false, false, false, false},     {"ab", nullptr, true, true, true, true},
      {nullptr, nullptr, false, false, false, false},
  };
  for (const auto& [text, part, starts, startsIC, ends, endsIC] : cases) {
    EXPECT_EQ(strStartsWith(text, part), starts);
    EXPECT_EQ(strStartsWithIC(text, part), startsIC);
    EXPECT_EQ(strEndsWith(text, part), ends);
    EXPECT_EQ(strEndsWithIC(text, part), endsIC);
  }
}

TEST(SafeString, Searches) {
  const char text[] = "char; CharSet= \tutf-8";
  EXPECT_EQ(safe_strstrIC(text, "charset"), text + 6);
  EXPECT_EQ(safe_strstrIC(text, ""), text);
  EXPECT_EQ(safe_strstrIC(text, "UTF-88"), nullptr);
  EXPECT_STREQ(strAfterIC(text, "charset=", true), "utf-8");
  EXPECT_STREQ(strAfter(text, "Set=", false), " \tutf-8");
  EXPECT_EQ(strAfter(text, "set=", false), nullptr);

  EXPECT_EQ(posFirst(text, "=;"), 4);
  EXPECT_EQ(posFirst(text, ""), -1);
  EXPECT_EQ(find_pos(text, 'r'), 3);
  EXPECT_EQ(find_pos(text, '\0'), -1);
  EXPECT_EQ(short_pos_of_chr(text, ';', 5), 4);
  EXPECT_EQ(short_pos_of_chr(text, ';', 4), -1);
  EXPECT_EQ(short_pos_of_chr(text, 'c', 0), 0);
  EXPECT_EQ(short_strlen(text, 0), 1);
  EXPECT_STREQ(ml::Block<char>(strUpTo_newmem(text, ';')).get(), "char");
}

TEST(SafeString, ChangesTextInPlace) {
  EXPECT_EQ(changedBy(lowerCase, "AZ[\xBF\xC0\xD6\xD7\xD8\xDF"), "az[\xBF\xE0\xF6\xD7\xF8\xFF");
  EXPECT_EQ(changedBy(strToLower, "Az\xC9"), "az\xC9");
  EXPECT_EQ(changedBy(strToUpper, "Az\xE9"), "AZ\xE9");
  EXPECT_EQ(changedBy(chomp, "a\r\r\n"), "a\r");
  EXPECT_EQ(changedBy(chomp, "a\n\n"), "a\n");
  EXPECT_EQ(changedBy(chomp, "a\n\r"), "a\n");
  EXPECT_EQ(changedBy(chomp, ""), "");

  char text[] = "-----";
  strncpy_ToLower(text, "ABC", 2);
  inplace_substitute_char_in_string(text, '-', '+');
  EXPECT_STREQ(text, "ab+++");
  strncpy_ToLower(text, "X", 5);
  EXPECT_EQ(std::string(text, 3), std::string("x\0+", 3));
}

TEST(SafeString, ReadsANumberOnlyFromTheFirstByte) {
  const struct {
    const char* text;
    int asInt;
    double asDouble;
  } cases[] = {
      {"12.5e1x", 12, 125}, {"-3", -3, -3}, {".5", 7, 0.5}, {"-.5", 7, -0.5}, {"+1", 7, 7},
      {" 1", 7, 7},         {"-x", 7, 7},   {"-.", 7, 7},   {"", 7, 7},       {nullptr, 7, 7},
  };
  for (const auto& [text, asInt, asDouble] : cases) {
    EXPECT_EQ(safe_atoi(text, 7), asInt);
    EXPECT_EQ(safe_atof(text, 7), asDouble);
  }
}

TEST(SafeString, PrintsLineEndsAsEscapes) {
  EXPECT_PRINTS(print_string("got ", "a\r\nbc", 4), R"(got a\r\nb)");
}

}  // namespace
