// What the HTML scanner knows of each character, by Unicode 4.0. The build generates the table with
// make_unicode_table.cpp from unicode_data.txt, the part of the Unicode 4.0 database that it reads.
#pragma once

#include <cstdint>
#include <string_view>

namespace htpars {

enum class CharClass : uint16_t {
  kSpace = 0,
  kDigit = 1,
  kLetter = 3,  // Dashes and the underscore too.
  kCurrency = 4,
  kApostrophe = 5,
  kKatakana = 7,
  kVoicedKatakana = 8,
  kSemiVoicedKatakana = 9,
  kHiragana = 10,
  kIdeograph = 11,
  kInvertedMark = 12,
  kOther = 13,
};

inline constexpr uint32_t kCharCount = 0x10000;
inline constexpr size_t kMaxFoldedSize = 3;

struct UnicodeChar {
  CharClass charClass;
  uint16_t foldedSize;
  char folded[kMaxFoldedSize + 1];  // In UTF-8: lower case, and no compatibility form.

  std::string_view text() const { return {folded, foldedSize}; }

  // Markup is recognised by this byte, so also in capitals and in full-width forms.
  char ascii() const { return folded[0]; }
};

}  // namespace htpars

extern "C" const htpars::UnicodeChar aUnicodeTable[htpars::kCharCount];
