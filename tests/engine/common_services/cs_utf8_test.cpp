#include "cs_utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Counts first, and checks that the result needs exactly that much room and a terminator.
template <class Out, class In>
std::optional<std::basic_string<Out>> convert(bool (*function)(const In*, uint32_t, Out*, uint32_t,
                                                               uint32_t*),
                                              const std::basic_string<In>& text) {
  uint32_t count = 0;
  if (!function(text.data(), text.size(), nullptr, 0, &count))
    return std::nullopt;
  std::basic_string<Out> result(count + 1, '?');
  const uint32_t bytes = result.size() * sizeof(Out);
  EXPECT_FALSE(function(text.data(), text.size(), result.data(), bytes - 1, nullptr));
  EXPECT_EQ(result.back(), '?');
  EXPECT_TRUE(function(text.data(), text.size(), result.data(), bytes, nullptr));
  EXPECT_EQ(result.back(), '\0');
  return result.substr(0, count);
}

TEST(Utf8, ConvertsBothWays) {
  const struct {
    std::string bytes;
    std::wstring units;
  } cases[] = {
      {"", L""},
      {"\x7F\xC2\x80\xDF\xBF", L"\x7F\x80\x7FF"},
      {"\xE0\xA0\x80\xEF\xBF\xBF", L"\x800\xFFFF"},
      {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", L"\xD83D\xDE00\xDBFF\xDFFF"},
  };
  for (const auto& [bytes, units] : cases) {
    EXPECT_EQ(convert(cs_convUtf8ToWChar, bytes), units);
    EXPECT_EQ(convert(cs_convWCharToUtf8, units), bytes);
  }
}

TEST(Utf8, DecodesABrokenSequenceAsFarAsItGoes) {
  const std::pair<std::string, std::optional<std::wstring>> cases[] = {
      {"\xE2\x82xy", L"\x82y"},
      {"x\xC3", L"x\x03"},
      {"\xC0\xAF", L"/"},
      {"x\x80", std::nullopt},
      {"\xF4\x90\x80\x80", std::nullopt},
  };
  for (const auto& [bytes, units] : cases)
    EXPECT_EQ(convert(cs_convUtf8ToWChar, bytes), units);
}

TEST(Utf8, EncodesAnyValueButALoneSurrogate) {
  const std::pair<std::wstring, std::optional<std::string>> cases[] = {
      {L"\x1FFFFF", "\xF7\xBF\xBF\xBF"},
      {L"\x200000", "\xF8\x88\x80\x80\x80"},
      {L"\x7FFFFFFF", "\xFD\xBF\xBF\xBF\xBF\xBF"},
      {L"\xDC00", std::nullopt},
      {L"x\xD800", std::nullopt},
      {L"\xD800x", std::nullopt},
  };
  for (const auto& [units, bytes] : cases)
    EXPECT_EQ(convert(cs_convWCharToUtf8, units), bytes);
}

TEST(Utf8, RecognisesOneCompleteSequence) {
  const std::pair<std::string_view, uint32_t> cases[] = {
      {"\xC3\xA9x", 2},
      {"\xFC\x80\x80\x80\x80\x80", 6},
      {"\xC3", 0},
      {"\xE2\x82x", 0},
      {"x", 0},
      {"\x80\x80", 0},
      {"\xFE\x80\x80\x80\x80\x80\x80", 0},
  };
  for (const auto& [bytes, expected] : cases) {
    uint32_t length = 0;
    EXPECT_EQ(cs_isUTF8(bytes.data(), bytes.size(), &length), expected != 0);
    EXPECT_EQ(length, expected);
  }
  EXPECT_EQ(cs_isUTF8BOM("\xEF\xBB\xBF", 3), 1);
  EXPECT_EQ(cs_isUTF8BOM("\xEF\xBB\xBF", 2), 0);
}

}  // namespace
