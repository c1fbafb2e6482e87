#include "cs_str.h"

#include <cstring>

#include "cs_error_log.h"
#include "owners.h"

namespace {

using namespace std::string_literals;

TEST(CsStr, CopiesAndAppendsWithinTheSize) {
  char text[8] = "old";
  CS_STR_copy(text, "new", 0);
  EXPECT_STREQ(text, "old");
  CS_STR_copy(text, "abcdef", 4);
  EXPECT_STREQ(text, "abc");
  CS_STR_cat(text, "123456", 6);
  EXPECT_STREQ(text, "abc12");
  CS_STR_cat(text, "x", 3);
  EXPECT_STREQ(text, "abc12");
  CS_STR_copyText(text, "xyz", 2, sizeof text);
  CS_STR_catText(text, "0123456789", 9, sizeof text);
  EXPECT_STREQ(text, "xy01234");
  EXPECT_EQ(CS_STR_copyText(text, "x", -1, sizeof text), CS_TEXT_E_FAILED);

  EXPECT_EQ(CS_STR_snprintf(text, 4, "%d", 12345), 3);
  EXPECT_STREQ(text, "123");
}

TEST(CsStr, EditsInPlace) {
  char text[] = " \ta-b_c- \n\r\n";
  CS_STR_chop(text);
  EXPECT_STREQ(text, " \ta-b_c- \n");
  CS_STR_removeHTSpace(text);
  EXPECT_STREQ(text, "a-b_c-");
  EXPECT_EQ(CS_STR_countChar(text, '-'), 2);
  EXPECT_EQ(CS_STR_countChar(text, '\0'), 1);
  EXPECT_EQ(CS_STR_countCharInText(text, 5, '-'), 1);
  EXPECT_EQ(CS_STR_replaceChar(text, '-', '+'), 2);
  EXPECT_EQ(CS_STR_replaceCharList(text, "_+", '_'), 3);
  EXPECT_STREQ(text, "a_b_c_");

  char blanks[] = " \r\n";
  CS_STR_removeHTSpace(blanks);
  EXPECT_STREQ(blanks, "");
}

TEST(CsStr, ReplacesEveryOccurrence) {
  char out[8];
  CS_STR_replace("aaaba", "aa", "<a>", out, sizeof out);
  EXPECT_STREQ(out, "<a>aba");
  CS_STR_replace("a.a.a", "a", "long", out, sizeof out);
  EXPECT_STREQ(out, "long.lo");
  CS_STR_replace("abc", "", "x", out, sizeof out);
  EXPECT_STREQ(out, "abc");
}

TEST(CsStr, SearchesBytesPastANulButNotPastTheLength) {
  const char text[] = "ab\0Ab,ab;ab";
  constexpr int kLength = 10;
  EXPECT_EQ(CS_STR_findText(text, kLength, "Ab", 2), text + 3);
  EXPECT_EQ(CS_STR_findText(text, kLength, ";ab", 3), nullptr);
  EXPECT_EQ(CS_STR_findText_Back(text, kLength, "ab", 2), text + 6);
  EXPECT_EQ(CS_STR_findInCaseText(text, kLength, "B;A", 3), text + 7);
  EXPECT_EQ(CS_STR_findInCaseText(text, kLength, ";AB", 3), nullptr);
  EXPECT_EQ(CS_STR_findCharInText(text, kLength, ','), text + 5);
  EXPECT_EQ(CS_STR_findCharInText_Rev(text, kLength, 'b'), text + 7);
  EXPECT_EQ(CS_STR_passInCharList(text + 3, 7, "Aab,"), text + 8);
  EXPECT_EQ(CS_STR_passInCharList(text, 2, "ab"), nullptr);
  EXPECT_EQ(CS_STR_stopInCharList(text, kLength, ";,"), text + 5);
  EXPECT_EQ(CS_STR_stopInCharList_Rev(text, kLength, ";,"), text + 8);
}

TEST(CsStr, FindsWholeItemsOfAList) {
  EXPECT_EQ(CS_STR_isInList("php", ", html,, php", ", "), 1);
  EXPECT_EQ(CS_STR_isInList("htm", "html,HTM", ","), 0);
  EXPECT_EQ(CS_STR_isInCaseList("htm", "html,HTM", ","), 1);
  EXPECT_EQ(CS_STR_isInList("", "a,,b", ","), 0);

  const char* value = nullptr;
  int length = 0;
  ASSERT_EQ(CS_STR_getValueByName("uid=1&ids=2&ID=3&id&id=4=5&x", '&', "id", &value, &length), 0);
  EXPECT_EQ(std::string(value, length), "4=5");
  EXPECT_EQ(CS_STR_getValueByName("uid=1", '&', "id", &value, &length), CS_TEXT_E_FAILED);
}

TEST(CsStr, SplitsLinesIntoFields) {
  char line[] = "a,,c,d";
  const auto field = [&](int number) {
    const char* start = nullptr;
    const char* end = nullptr;
    const int rc = CS_STR_findKeyInLine(line, number, ',', &start, &end);
    return rc == CS_TEXT_OK ? std::string(start, end) : "(none)";
  };
  EXPECT_EQ(field(0), "a,,c,d");
  EXPECT_EQ(field(1), "a");
  EXPECT_EQ(field(2), "");
  EXPECT_EQ(field(4), "d");
  EXPECT_EQ(field(5), "(none)");

  char* values[3];
  int count = 0;
  CS_STR_splitLine(line, ',', values, 3, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(values[0] + "|"s + values[1] + "|" + values[2], "a||c");
}

TEST(CsStr, RecognisesWholeUtf8Sequences) {
  const std::pair<std::string, int> cases[] = {
      {"\xC3\xA9x", 2}, {"\xE2\x82\xAC", 3}, {"\xFD\xBF\xBF\xBF\xBF\xBF", 6},
      {"ab", 0},        {"\x80\x80", 0},     {"\xFE\x80\x80\x80\x80\x80\x80", 0},
      {"\xE2\x82", 0},  {"\xE2\x82x", 0},
  };
  for (const auto& [bytes, expected] : cases) {
    int length = 0;
    EXPECT_EQ(CS_STR_isUTF8(bytes.data(), bytes.size(), &length), expected != 0);
    EXPECT_EQ(length, expected);
  }
}

TEST(CsStrBase64, FollowsRfc4648InBuffersThatJustFit) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF\0"s, "+/+/AA=="},
  };
  for (const auto& [plain, encoded] : vectors) {
    const int plainSize = plain.size();
    const int encodedSize = encoded.size();
    char* text = nullptr;
    ASSERT_EQ(CS_STR_encodeB64(plain.data(), plainSize, &text), CS_TEXT_OK);
    const primitives::MallocOwner<char> owner(text);
    EXPECT_EQ(text, encoded);

    char out[16];
    int length = -1;
    EXPECT_EQ(CS_STR_encodeB64_FixedBuf(plain.data(), plainSize, out, encodedSize + 1), 0);
    EXPECT_EQ(CS_STR_encodeB64_FixedBuf(plain.data(), plainSize, out, encodedSize), -1);
    ASSERT_EQ(CS_STR_decodeB64(text, encodedSize, out, plainSize + 1, &length), CS_TEXT_OK);
    EXPECT_EQ(std::string(out, length + 1), plain + '\0');
    EXPECT_CS_FAILURE(CS_STR_decodeB64(text, encodedSize, out, plainSize, &length),
                      "output buffer is too small");
  }
}

TEST(CsStrBase64, DecodingStopsAtPaddingAndRefusesDamage) {
  char out[16];
  int length = 0;
  const auto decode = [&](const char* text) {
    return CS_STR_decodeB64(text, strlen(text), out, sizeof out, &length);
  };
  EXPECT_EQ(decode("Zm9v====Zg==!!!!"), CS_TEXT_OK);
  EXPECT_STREQ(out, "foof");
  EXPECT_CS_FAILURE(decode("Zm9vZ"), "invalid base64 text length: 5");
  EXPECT_CS_FAILURE(decode("Zm9v-m9v"), "invalid base64 code from offset: 4");
  EXPECT_CS_FAILURE(decode("Z==="), "only 1 byte left");
}

TEST(CsStrEntity, ConvertsNamedEntities) {
  const std::pair<std::string, std::string> cases[] = {
      {"&amp;", "&"},  {"&nbsp;", " "},     {"&Eacute;", "É"}, {"&eacute;", "é"}, {"&euro;", "€"},
      {"&AMP;", "no"}, {"&thetasym;", "ϑ"}, {"&zwnj;", "no"},  {"&apos;", "no"},  {"&amp", "no"},
  };
  for (const auto& [entity, expected] : cases) {
    char out[8];
    int length = 0;
    const int rc = CS_STR_convertHTMLEnt2UTF8(entity.data(), entity.size(), out, 8, &length);
    EXPECT_EQ(rc == CS_TEXT_OK ? std::string(out, length) : "no", expected);
  }
}

TEST(CsStrEntity, ConvertsNumericReferences) {
  char out[7];
  int length = 0;
  const auto convert = [&](const std::string& entity) {
    return CS_STR_convertHTMLUniEnt2UTF8(entity.data(), entity.size(), out, &length);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"&#127;", "\x7F"},
      {"&#x80;", "\xC2\x80"},
      {"&#8364;", "€"},
      {"&#x1f600;", "\xF0\x9F\x98\x80"},
      {"&#x200000;", "\xF8\x88\x80\x80\x80"},
      {"&#x4000000;", "\xFC\x84\x80\x80\x80\x80"},
      {"&#X41;", "\0"s},
  };
  for (const auto& [entity, expected] : cases) {
    ASSERT_EQ(convert(entity), CS_TEXT_OK) << entity;
    EXPECT_EQ(std::string(out, length), expected);
  }
  EXPECT_CS_FAILURE(convert("&#9;"), "invalid unicode entity length: 4");
  EXPECT_CS_FAILURE(convert("&#123"), "invalid unicode entity");
  EXPECT_CS_FAILURE(convert("&#-5;"), "invalid unicode: -5");
}

}  // namespace
