// The page-content classifier: finds a page's language, cuts the page into tokens and scores them
// with that language's model.
//
// A pattern is read-only once loaded, and any number of contexts may share it across threads. A
// context holds all scratch memory, belongs to one thread at a time and is bound to no particular
// pattern. No answer depends on what the context saw before. Nothing here throws.
#pragma once

#include <cstdint>

#include "category_table.h"
#include "cs_fileset.h"
#include "navreng.h"

using KRVNCAT_PATTERN = struct _tagKRVNCAT_PATTERN;
using KRVNCAT_CONTEXT = struct _tagKRVNCAT_CONTEXT;

enum : int {
  KRVNCAT_OK = 1,
  KRVNCAT_EMPTY_CONFIG = 0,  // No failure, but no pattern either.
  KRVNCAT_E_INVALID_PARAM = -1,
  KRVNCAT_E_NO_MEMORY = -9,
  KRVNCAT_E_NO_CONVERTER = -10,

  // Loading a pattern.
  KRVNCAT_E_FILE_SET = -100,
  KRVNCAT_E_CONFIG_MISSING = -110,
  KRVNCAT_E_CONFIG_NO_MEMORY = -112,
  KRVNCAT_E_CONFIG_INVALID = -113,
  KRVNCAT_E_MODEL_MISSING = -120,
  KRVNCAT_E_MODEL_INVALID = -121,
  KRVNCAT_E_DICTIONARY_MISSING = -130,
  KRVNCAT_E_SEGMENTATION_DATA = -131,
  KRVNCAT_E_DETECTOR_LOAD = -141,
  KRVNCAT_E_DETECTOR_WORD_DATA = -142,
  KRVNCAT_E_DETECTOR_CHARSET_DATA = -143,

  // Detecting the language.
  KRVNCAT_E_DETECTOR_NO_MEMORY = -200,
  KRVNCAT_E_DETECTOR_CREATE = -201,
  KRVNCAT_E_DETECTION = -202,
  KRVNCAT_E_UNKNOWN_LANGUAGE = -203,
  KRVNCAT_E_UNSUPPORTED_LANGUAGE = -204,
  KRVNCAT_E_NO_PARSED_TEXT = -205,
  KRVNCAT_E_NO_KEYWORD_TEXT = -206,

  // Cutting the page into tokens.
  KRVNCAT_E_UTF32_NO_MEMORY = -212,
  KRVNCAT_E_CONVERSION = -213,
  KRVNCAT_E_SCANNER_INIT = -220,
  KRVNCAT_E_SCAN = -221,
  KRVNCAT_E_META_LIST = -222,
  KRVNCAT_E_SEGMENTER_INIT = -230,
  KRVNCAT_E_BODY_RESET = -231,
  KRVNCAT_E_BODY_SEGMENTATION = -232,
  KRVNCAT_E_KEYWORD_RESET = -235,
  KRVNCAT_E_KEYWORD_SEGMENTATION = -236,
  KRVNCAT_E_TOKENS_NO_MEMORY = -240,

  // Checking a file type.
  KRVNCAT_E_EXTENSION_TOO_SHORT = -300,
  KRVNCAT_E_UNSUPPORTED_EXTENSION = -301,

  // Scoring.
  KRVNCAT_E_NO_TOKENS = -400,
  KRVNCAT_E_SCORING = -401,
  KRVNCAT_E_NO_CATEGORY = -402,
};

enum : int {
  KRVNCAT_LEVEL_LOW = 1,
  KRVNCAT_LEVEL_MEDIUM = 2,
  KRVNCAT_LEVEL_HIGH = 3,
};

inline constexpr int kKrvncatMaxItems = 3;

struct _tagKRVNCAT_PAGE_INFO {
  const char* url;      // Terminated, or NULL.
  uint32_t urlLength;   // Not read.
  const char* content;  // In the page's own charset; need not be terminated.
  uint32_t contentLength;
};
using KRVNCAT_PAGE_INFO = _tagKRVNCAT_PAGE_INFO;

struct _tagKRVNCAT_CATEGORY_ITEM {
  CATEGORY_CODE category;
  const char* description;  // From aCategoryTable; NULL when the code has no row there.
  uint32_t reserved;        // Never written.
  double score;
  double threshold;   // The uncertainty score of the page's language.
  double confidence;  // Between 0 and 1.
  int confidenceLevel;
};
using KRVNCAT_CATEGORY_ITEM = _tagKRVNCAT_CATEGORY_ITEM;

struct _tagKRVNCAT_RESULT {
  int code;
  const char* language;  // Valid while the pattern is loaded.
  uint32_t languageLength;
  const char* encoding;  // Valid until the context's next page.
  uint32_t encodingLength;
  int count;
  KRVNCAT_CATEGORY_ITEM items[kKrvncatMaxItems];  // The best first.
};
using KRVNCAT_RESULT = _tagKRVNCAT_RESULT;

static_assert(sizeof(void*) != 4 || sizeof(KRVNCAT_RESULT) == 144);

extern "C" {

// Reads a packed file set (docs/formats.md). Writes `*pattern` only with KRVNCAT_OK.
int krvncat_loadPtn(KRVNCAT_PATTERN** pattern, CS_FILESET_READ_FUNC read, void* reader);
int krvncat_releasePtn(KRVNCAT_PATTERN** pattern);

// A fresh context answers as a used one does: -233 and -237 never come.
int krvncat_createContext(KRVNCAT_CONTEXT** context, ENCODING_CONV_FUNC convert, void* userData);
int krvncat_destroyContext(KRVNCAT_CONTEXT** context);

// KRVNCAT_OK when pages with this file-name extension, its dot included, are classified.
int krvncat_checkFileType(const KRVNCAT_PATTERN* pattern, const char* extension, uint32_t length);

// Returns the code that it stores in `result`. The other fields are written only with KRVNCAT_OK
// and KRVNCAT_E_NO_CATEGORY. Only as many candidates as the model has categories are examined.
int krvncat_classifyPage(KRVNCAT_CONTEXT* context, const KRVNCAT_PATTERN* pattern,
                         const KRVNCAT_PAGE_INFO* page, KRVNCAT_RESULT* result);

}  // extern "C"
