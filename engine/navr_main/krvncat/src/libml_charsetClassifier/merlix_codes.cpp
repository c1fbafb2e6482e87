/*
 * Answers questions about language and encoding codes from two constant tables indexed by code.
 * Sets of encodings are 64-bit masks, so enabling and compatibility come down to joining masks and
 * testing one bit. Entry 0 of each table stands in for codes out of range, which lets the lookups
 * take any int. Whether an encoding is enabled and whether it suits a language are separate
 * questions, and SIMPredictor asks both.
 */
#include "merlix_codes.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace {

// Bit n stands for encoding n.
using EncodingSet = uint64_t;

// The 1 is widened before the shift, since codes reach 52 and would overflow a 32-bit int.
// encodings({1, 2}) is 2 | 4 = 6.
constexpr EncodingSet encodings(std::initializer_list<int> codes) {
  EncodingSet set = 0;
  for (const int code : codes)
    set |= EncodingSet{1} << code;
  return set;
}

// `switchesOn` holds the encodings that become enabled along with the language; `compatible` holds
// those it may be matched in, enabled or not.
struct Language {
  const char* name;
  int unitsPerFeature;
  int trimType;
  bool MerlixOptions::*option;  // Null for a language that is always on.
  EncodingSet switchesOn;
  EncodingSet compatible;  // Besides the Unicode encodings.
};

// Enabled whatever the options say. The languages' `switchesOn` sets are added to these.
constexpr EncodingSet kAlwaysOn = encodings({1, 2, 15, 24, 26, 30, 32, 33, 43, 44, 49, 52});
constexpr EncodingSet kUnicode = encodings({44, 45, 46, 47, 48, 49, 50, 51});

// clang-format off
constexpr Language kLanguages[] = {
    {"unknown", 0, 0, nullptr, 0, 0},
    {"european", 2, MERLIX_TRIM_NEVER, nullptr,
     0, ~encodings({22})},
    {"chinese-simplified", 1, MERLIX_TRIM_ASCII, &MerlixOptions::chineseSimplified,
     encodings({23}), encodings({22, 23, 26, 27, 30, 31, 34, 35, 39, 52})},
    {"chinese-traditional", 1, MERLIX_TRIM_ASCII, nullptr,
     0, encodings({24, 25, 26, 27, 34, 35, 40, 52})},
    {"japanese", 1, MERLIX_TRIM_ASCII, nullptr,
     0, encodings({26, 27, 30, 31, 32, 33, 37, 38, 39, 43, 52})},
    {"korean", 1, MERLIX_TRIM_ASCII, &MerlixOptions::korean,
     encodings({36, 41}), encodings({26, 30, 31, 36, 39, 41, 50, 52})},
    {"russian", 2, MERLIX_TRIM_ASCII, &MerlixOptions::russian,
     encodings({6, 14, 29}), encodings({6, 14, 29, 30, 31, 38, 39})},
    {"arabic", 2, MERLIX_TRIM_NEVER, &MerlixOptions::arabic,
     encodings({7, 19}), encodings({7, 19})},
    {"thai", 2, MERLIX_TRIM_NEVER, &MerlixOptions::thai,
     encodings({28}), encodings({28, 42})},
    {"greek", 2, MERLIX_TRIM_NEVER, &MerlixOptions::greek,
     encodings({8, 16}), encodings({8, 16})},
    {"hebrew", 2, MERLIX_TRIM_NEVER, &MerlixOptions::hebrew,
     encodings({9, 18}), encodings({9, 18})},
};

// The position is the encoding's code, so an entry added or removed in the middle renumbers all
// that follow.
constexpr const char* kEncodingNames[] = {
    /*  0 */ "Other Charset (US-ASCII)", "US-ASCII", "ISO-8859-1", "ISO-8859-2", "ISO-8859-3",
    /*  5 */ "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8",
    /* 10 */ "ISO-8859-9", "iso-8859-13", "iso-8859-15", "windows-1250", "windows-1251",
    /* 15 */ "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    /* 20 */ "windows-1257", "windows-1258", "gb2312-1980", "GB2312", "Big5",
    /* 25 */ "Big5-HKSCS", "GBK", "HZ", "tis-620", "koi8",
    /* 30 */ "JIS7", "JIS8", "shift_jis78", "Shift_JIS", "ISO-2022-CN",
    /* 35 */ "ISO-2022-CN-EXT", "ISO-2022-KR", "ISO-2022-JP", "ISO-2022-JP-1", "ISO-2022-JP-2",
    /* 40 */ "EUC-TW", "EUC-KR", "eucTH", "EUC-JP", "UTF-8",
    /* 45 */ "UTF-16BE", "UTF-16LE", "UTF-32BE", "UTF-32LE", "UTF-7",
    /* 50 */ "SCSU", "CESU-8", "gb18030",
};
// clang-format on

static_assert(std::size(kLanguages) == kMerlixLanguageCount + 1);
// The array takes its size from its entries, so a forgotten name fails to compile here.
static_assert(std::size(kEncodingNames) == kMerlixEncodingCount + 1);

bool isLanguage(int code) {
  return code >= 1 && code <= kMerlixLanguageCount;
}

bool isEncoding(int code) {
  return code >= 1 && code <= kMerlixEncodingCount;
}

// Any code outside 1 to 10 gets the "unknown" entry, with zeros and empty sets.
const Language& languageOf(int code) {
  return kLanguages[isLanguage(code) ? code : 0];
}

// The range test comes first: it keeps the shift below 64 and hides the stray bits that the
// complement in the European entry sets, such as bit 0 and those above 52.
bool contains(EncodingSet set, int encoding) {
  return isEncoding(encoding) && (set >> encoding & 1) != 0;
}

// `option` points to a member of MerlixOptions, so the table itself names the switch to read.
bool isSwitchedOn(const Language& language, const MerlixOptions& options) {
  return !language.option || options.*language.option;
}

}  // namespace

const char* GetLanguageShortName(int language) {
  return languageOf(language).name;
}

const char* GetEncodingName(int encoding) {
  return kEncodingNames[isEncoding(encoding) ? encoding : 0];
}

int GetCharNumOfFU(int language) {
  return languageOf(language).unitsPerFeature;
}

int GetTrimType(int language) {
  return languageOf(language).trimType;
}

int LanguageIsWestern(int language) {
  if (language == MERLIX_NO_ANSWER)
    return -1;
  return language == MERLIX_EUROPEAN ? 1 : 0;
}

bool GetEnabledLanguage(int language, const MerlixOptions* options) {
  return isLanguage(language) && isSwitchedOn(kLanguages[language], *options);
}

// With Russian off, encoding 6 is disabled, as neither kAlwaysOn nor another language brings it
// in. Encoding 25 is compatible with Traditional Chinese, yet no set enables it, so it is not
// tried.
bool GetEnabledEncoding(int encoding, const MerlixOptions* options) {
  EncodingSet enabled = kAlwaysOn;
  for (const Language& language : kLanguages) {
    if (isSwitchedOn(language, *options))
      enabled |= language.switchesOn;
  }
  return contains(enabled, encoding);
}

// The Unicode encodings suit every language, and even an unknown code. Hebrew, for one, gets 9, 18
// and 44 to 51.
bool IsCompatibleBetweenLanguageAndEncoding(int language, int encoding) {
  return contains(kUnicode | languageOf(language).compatible, encoding);
}
