// Language and charset detection: says in which language and encoding a page is written, and
// keeps the page's words for the caller.
//
// Detection data are read-only once loaded, and any number of handles may share them across
// threads. A handle holds all scratch memory, belongs to one caller at a time and is bound to no
// particular data. No answer depends on what the handle saw before. Nothing here throws.
#pragma once

#include <cstdint>

#include "navreng.h"

struct _tagCS_FILESET;

struct _tagLDL_DATA;
using LDL_DATA = _tagLDL_DATA;

struct _tagLDL_HANDLE;
using LDL_HANDLE = _tagLDL_HANDLE;

enum : int {
  LDL_OK = 1,
  LDL_E_INVALID_PARAM = -1,
  LDL_E_NO_MEMORY = -5,
  LDL_E_EXCEPTION = -6,
  LDL_E_WORD_DATA = -101,
  LDL_E_MERLIX_DATA = -102,
  LDL_E_CONFIG = -103,
  LDL_E_NO_TEXT = -200,
};

struct _tagLDL_OPTIONS {
  int wordClassifierDebug;  // Lists the words, n-grams and scores on standard output.
  int printInput;           // Prints the extracted text and a summary on standard output.
  int parseHtml;            // 0 takes the input as plain text, as any of fewer than 10 bytes is.
  int keepAscii;            // 0 lets MERLIX pass over ASCII when it tries CJK and Russian.
  int europeanOnly;         // 1 skips the word classifier when MERLIX names another group.
  int extractCap;           // Above 2,000, taken as unsigned: MERLIX examines up to 2,000 units.
};
using LDL_OPTIONS = _tagLDL_OPTIONS;

// Why a result's language is missing or doubtful.
enum : int {
  LDL_FLAG_NO_TEXT = 1,
  LDL_FLAG_NO_ANSWER = 2,           // Neither detector named a language.
  LDL_FLAG_DOUBTFUL = 4,            // The evidence was balanced, or the encoding is UTF-16.
  LDL_FLAG_UNKNOWN_EUROPEAN = 128,  // MERLIX said "european", and the words did not say which.
};

inline constexpr int kLdlNameSize = 45;

// The names are in lower case, and empty where the detector gave none.
struct _tagLDL_RESULT {
  char language[kLdlNameSize];        // The final answer, "unknown" or "x".
  char merlixLanguage[kLdlNameSize];  // "x" when the page's stated charset was trusted.
  char encoding[kLdlNameSize];        // Likewise.
  char verdict[kLdlNameSize];         // The word classifier's language, "notext" or "unknown".
  char bestLanguage[kLdlNameSize];
  char secondLanguage[kLdlNameSize];
  int flags;
};
using LDL_RESULT = _tagLDL_RESULT;

extern "C" {

// The loaders copy what they need, and leave `*data` alone when they fail.
int ml_LDL_loadDataFromFileSet(_tagCS_FILESET* fileSet, LDL_DATA** data);
int ml_LDL_loadDataFromFiles(const char* directory, LDL_DATA** data);
int ml_LDL_releaseData(LDL_DATA** data);

int ml_LDL_create(LDL_HANDLE** handle, ENCODING_CONV_FUNC convert, void* userData);
int ml_LDL_destroy(LDL_HANDLE** handle);

// The input ends at its first NUL byte, if it has one. `wantKeywords` asks for the two texts below.
int ml_LDL_detect(const LDL_DATA* data, const char* input, int length, LDL_HANDLE* handle,
                  const LDL_OPTIONS* options, LDL_RESULT* result, int wantKeywords);

// The words of the last page, one to a line, valid until the handle's next detection: those of its
// title, its "alt" texts and its visible text, and those of its META keywords. `length` may be
// null.
const char* ml_LDL_getParsedText(const LDL_HANDLE* handle, uint32_t* length);
const char* ml_LDL_getKeywords(const LDL_HANDLE* handle, uint32_t* length);
}
