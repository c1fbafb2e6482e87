#include "parse_string.h"

#include <vector>

#include "ml_probes.h"

namespace {

std::string joined(const parse_string& fields) {
  std::string text;
  for (int i = 0; i < fields.nvalues(); ++i)
    text.append("<").append(fields.value(i)).append(">");
  return text;
}

TEST(ParseString, SplitsPlainAndQuotedLines) {
  const struct {
    const char* line;
    int minLength;
    bool quoted;
    const char* expected;
  } cases[] = {
      {"a,,b;", 1, false, "<a><b>"},
      {"a,,b;", 0, false, "<a><><b><>"},
      {"a,bb", 2, false, "<bb>"},
      {R"(x"a","b,c";"d" y)", 1, true, "<a><b,c><d>"},
      {R"("a",",","")", 0, true, "<a><,><>"},
      {R"("open)", 1, true, "<open>"},
      {"a,b", 1, true, "<a><b>"},
  };
  for (const auto& [line, minLength, quoted, expected] : cases) {
    parse_string fields;
    fields.parse_string_multiple_seperators(line, ",;", minLength, quoted);
    EXPECT_EQ(joined(fields), expected);
  }
}

TEST(ParseString, PilesUpFieldsAndLogsBadCalls) {
  parse_string fields;
  fields.parse_line("a", ',', 1, false);
  fields.parse_line_mult_sep("b;", ";");
  fields.parse_line_mult_sep("ignored", "");
  EXPECT_LOGS(fields.parse_line("x", ',', -1, false),
              "parse_string_multiple_seperators: min_length=-1\n");
  EXPECT_LOGS(fields.parse_line_mult_sep("x", nullptr), "parse_line: sepStr == NULL\n");
  EXPECT_PRINTS(fields.print(), "value[0] = 'a'\nvalue[1] = 'b'\nvalue[2] = ''\n");
}

TEST(ParseString, QuickSplitStaysInsideTheLineAndTheArray) {
  const struct {
    std::string_view line;
    int count;
    const char* second;
  } cases[] = {
      {"a,b", 2, "b"}, {"a,", 1, nullptr}, {"a,,b", 2, ",b"}, {"a,,", 2, ","}, {"a,b,c,d", 4, "b"},
  };
  for (const auto& [text, count, second] : cases) {
    std::vector<char> line(text.data(), text.data() + text.size() + 1);
    char* fields[3] = {};
    EXPECT_EQ(parse_string::quick_parse_line(line.data(), ',', fields, 2), count) << text;
    EXPECT_STREQ(fields[0], "a");
    EXPECT_STREQ(fields[1], second);
    EXPECT_EQ(fields[2], nullptr);
  }
}

}  // namespace
