// The word classifier's trained data; docs/formats.md describes their files. They are read-only
// once loaded. A loader writes `*data` only on success, and throws std::bad_alloc when memory runs
// out.
#pragma once

#include <array>

#include "NgramWeights.h"
#include "skey_hash.h"

struct _tagCS_FILESET;

enum : int {
  LANG_OK = 1,
  LANG_E_FAILED = -1,
};

inline constexpr int kMaxLanguages = 75;

template <class T>
using PerLanguage = std::array<T, kMaxLanguages>;

using LanguageName = std::array<char, 30>;  // NUL-terminated.

// In place of a language's index.
inline constexpr int kNoLanguage = -1;
inline constexpr int kRootOfTree = -2;

struct LanguageData {
  int nLanguages = 0;
  PerLanguage<LanguageName> names{};
  PerLanguage<int> parents{};  // kNoLanguage where the parent is not a listed language.
  NgramWeights tokenTables;
  skey_ival_hash stopWords{400, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL};
  int minWords = 0;   // Fewer accepted words give no confident verdict.
  int wordLimit = 0;  // The most words examined.
};

int LoadLanguageDataFromFileSet(_tagCS_FILESET* fileSet, LanguageData** data);
int LoadLanguageDataFromFiles(const char* directory, LanguageData** data);
void ReleaseLanguageData(LanguageData** data);
