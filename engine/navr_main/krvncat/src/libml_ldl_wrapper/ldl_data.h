// All that detection reads from a pattern. The loaders return the codes of ml_ldl.h, and throw
// std::bad_alloc when memory runs out.
#pragma once

#include "LanguageData.h"
#include "MERLIXData.h"
#include "ml_ldl.h"
#include "owners.h"

// The settings of "langClass.cfg", with the values that hold for absent keys.
struct _tagLDL_CONFIG {
  bool useStatedCharset = false;
  int maxEuroWords_statedCharset = 0;  // Read, but no decision depends on it.
  bool call_u_cleanup = false;         // Likewise.
  MerlixOptions languages;
  int minWords = 9;
  int max_words_to_use = 700;
  int extracttextlen = 100;
};
using LDL_CONFIG = _tagLDL_CONFIG;

struct _tagLDL_DATA {
  primitives::HandleOwner<LanguageData, ReleaseLanguageData> words;
  primitives::HandleOwner<MERLIXData, ReleaseMERLIXData> merlix;
  LDL_CONFIG config;
};

int loadLdlDataFromFileSet(_tagCS_FILESET* fileSet, LDL_DATA& data);
int loadLdlDataFromFiles(const char* directory, LDL_DATA& data);
