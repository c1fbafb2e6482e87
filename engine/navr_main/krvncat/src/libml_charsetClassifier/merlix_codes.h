// The fixed vocabulary of MERLIX, the charset detector: its language groups and encodings, and
// which of them go together. The numbers are those of the data files.
#pragma once

enum : short {
  MERLIX_NO_ANSWER = -1,
  MERLIX_EUROPEAN = 1,
  MERLIX_CHINESE_SIMPLIFIED,
  MERLIX_CHINESE_TRADITIONAL,
  MERLIX_JAPANESE,
  MERLIX_KOREAN,
  MERLIX_RUSSIAN,
  MERLIX_ARABIC,
  MERLIX_THAI,
  MERLIX_GREEK,
  MERLIX_HEBREW,
};

// Codes run from 1 to these.
inline constexpr int kMerlixLanguageCount = 10;
inline constexpr int kMerlixEncodingCount = 52;

enum : int {
  MERLIX_OK = 0,
  MERLIX_E_FAILED = -1,
};

enum : int {
  MERLIX_TRIM_ASCII = 1,  // ASCII may be dropped before features are matched.
  MERLIX_TRIM_NEVER = 2,
};

// The optional languages, each with its encodings.
struct MerlixOptions {
  bool arabic = true;
  bool hebrew = true;
  bool greek = true;
  bool thai = true;
  bool russian = true;
  bool korean = true;
  bool chineseSimplified = true;
};

const char* GetLanguageShortName(int language);

// The name by which the host's converter is asked for it.
const char* GetEncodingName(int encoding);

// How many characters make one feature. This and the trim type are 0 for an unknown language.
int GetCharNumOfFU(int language);
int GetTrimType(int language);

// 1 for European, -1 for no answer, else 0.
int LanguageIsWestern(int language);

bool GetEnabledLanguage(int language, const MerlixOptions* options);
bool GetEnabledEncoding(int encoding, const MerlixOptions* options);
bool IsCompatibleBetweenLanguageAndEncoding(int language, int encoding);
