#include "unicode_table.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <map>

using htpars::CharClass;

namespace {

bool isInUnicode4(UChar32 code) {
  UVersionInfo age;
  u_charAge(code, age);
  return age[0] != 0 && age[0] * 10 + age[1] <= 40;
}

UChar32 toLowerInUnicode4(UChar32 code) {
  return isInUnicode4(u_tolower(code)) ? u_tolower(code) : code;
}

TEST(UnicodeTable, FoldsAsIcuDoes) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  for (UChar32 code = 0x20; code < 0x10000; ++code) {
    const htpars::UnicodeChar& entry = aUnicodeTable[code];
    if (!isInUnicode4(code) || U_IS_SURROGATE(code) || code == U'¡' ||
        entry.charClass == CharClass::kVoicedKatakana ||
        entry.charClass == CharClass::kSemiVoicedKatakana)
      continue;
    const icu::UnicodeString normal = nfkc->normalize(toLowerInUnicode4(code), status);
    icu::UnicodeString lower;
    for (int i = 0; i < normal.length(); ++i)
      lower += toLowerInUnicode4(normal[i]);
    if (std::string expected; lower.toUTF8String(expected).size() <= 3) {
      ASSERT_EQ(entry.text(), expected) << std::hex << static_cast<uint32_t>(code);
    }
  }
}

TEST(UnicodeTable, HasItsOwnRulesToo) {
  const std::tuple<char32_t, int, const char*> cases[] = {
      {0, 13, ""},      {'\n', 0, ""},    {'\f', 13, ""},    {U'¡', 12, "¿"},
      {U'İ', 3, "i"},   {U'—', 3, "—"},   {U'_', 3, "_"},    {U'Ⓐ', 3, "a"},
      {U'한', 3, "한"}, {U'½', 1, "½"},   {U'ｶ', 7, "カ"},   {U'ガ', 8, "カ"},
      {U'パ', 9, "ハ"}, {U'゛', 7, "゛"}, {U'が', 10, "が"}, {U'ẞ', 13, "ẞ"},  // Since Unicode 5.1.
  };
  for (const auto& [code, charClass, folded] : cases) {
    EXPECT_EQ(static_cast<int>(aUnicodeTable[code].charClass), charClass) << folded;
    EXPECT_EQ(aUnicodeTable[code].text(), folded);
  }

  std::map<CharClass, int> counts;
  for (const htpars::UnicodeChar& entry : aUnicodeTable)
    ++counts[entry.charClass];
  const std::map<CharClass, int> expected = {
      {CharClass::kSpace, 29},          {CharClass::kDigit, 502},
      {CharClass::kLetter, 17827},      {CharClass::kCurrency, 36},
      {CharClass::kApostrophe, 2},      {CharClass::kKatakana, 189},
      {CharClass::kVoicedKatakana, 26}, {CharClass::kSemiVoicedKatakana, 5},
      {CharClass::kHiragana, 89},       {CharClass::kIdeograph, 27960},
      {CharClass::kInvertedMark, 2},    {CharClass::kOther, 18869},
  };
  EXPECT_EQ(counts, expected);
}

// Later versions of Unicode changed these characters; the table keeps what 4.0 says of them.
TEST(UnicodeTable, IsUnicode4WhateverTheHostHas) {
  const std::tuple<char32_t, int, const char*> cases[] = {
      {U'\u02EC', 13, "\u02EC"},  // A modifier symbol, a letter since.
      {U'\u0374', 13, "\u02B9"},  // The same; it folds to the prime.
      {U'\u05BE', 13, "\u05BE"},  // Other punctuation, a dash since.
      {U'\u30FB', 13, "\u30FB"},  // Connector punctuation in 4.0 alone, and no letter here.
      {U'\uFF65', 13, "\u30FB"},
      {U'\u2132', 13, "\u2132"},  // A symbol; a capital letter with a small form since 5.0.
      {U'\u2183', 1, "\u2183"},   // A number; its small form came with 5.0.
      {U'\u04C0', 3, "\u04C0"},   // Capitals with no small form in 4.0.
      {U'\u10A0', 3, "\u10A0"},
      {U'\u13A0', 3, "\u13A0"},
  };
  for (const auto& [code, charClass, folded] : cases) {
    EXPECT_EQ(static_cast<int>(aUnicodeTable[code].charClass), charClass)
        << std::hex << static_cast<uint32_t>(code);
    EXPECT_EQ(aUnicodeTable[code].text(), folded) << std::hex << static_cast<uint32_t>(code);
  }
}

}  // namespace
