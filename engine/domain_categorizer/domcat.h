// The domain categoriser: grades a host name against each category of a pattern, by the weights of
// the name's tokens and n-grams and by known prefixes and suffixes. docs/formats.md gives the
// files.
//
// A loaded pattern is read-only and serves any number of threads; a context serves one at a time.
// A call that fails leaves its output alone.
#pragma once

#include <cstdint>

#include "cs_fileset.h"
#include "sized_str.h"

enum : int {
  DOMCAT_OK = 1,
  DOMCAT_E_INVALID_PARAM = -1,  // Also an empty domcat.conf.
  DOMCAT_E_NO_MEMORY = -6,

  DOMCAT_E_FILESET = -101,
  DOMCAT_E_DATA_NO_MEMORY = -103,
  DOMCAT_E_CONF_MISSING = -110,
  DOMCAT_E_CONF_SYNTAX = -111,
  DOMCAT_E_CONF_NUMBER = -112,
  DOMCAT_E_CONF_VALUE_LENGTH = -113,
  DOMCAT_E_CATEGORY_CODE = -114,
  DOMCAT_E_NO_CATEGORY = -116,
  DOMCAT_E_TABLE_MISSING = -120,
  DOMCAT_E_TABLE = -121,
  DOMCAT_E_PREFIXES_MISSING = -130,
  DOMCAT_E_PREFIXES_NO_MEMORY = -131,
  DOMCAT_E_PREFIXES_INSERT = -133,
  DOMCAT_E_PREFIXES = -134,
  DOMCAT_E_SUFFIXES_MISSING = -140,
  DOMCAT_E_SUFFIXES_NO_MEMORY = -141,
  DOMCAT_E_SUFFIXES_INSERT = -143,
  DOMCAT_E_SUFFIXES = -144,

  DOMCAT_E_PATTERN_INCOMPLETE = -201,
  DOMCAT_E_CANNOT_GROW = -202,
  DOMCAT_E_NO_NGRAM = -203,
  DOMCAT_E_EMPTY_HOST = -204,
};

using DOMCAT_PATTERN = struct _tagDOMCAT_PATTERN;
using DOMCAT_CONTEXT = struct _tagDOMCAT_CONTEXT;

struct _tagDOMCAT_CATEGORY_ITEM {
  uint8_t category;
  double score;      // The mean weight of the matches; -DBL_MAX when there are too few.
  double threshold;  // As configured.
  double confidence;
  uint32_t confidenceLevel;  // 1 to 3.
};
using DOMCAT_CATEGORY_ITEM = _tagDOMCAT_CATEGORY_ITEM;

struct _tagDOMCAT_RESULT {
  int valid;
  uint32_t count;
  const DOMCAT_CATEGORY_ITEM* items;  // The context's own, until its next call.
};
using DOMCAT_RESULT = _tagDOMCAT_RESULT;

static_assert(sizeof(void*) != 4 ||
              (sizeof(DOMCAT_CATEGORY_ITEM) == 32 && sizeof(DOMCAT_RESULT) == 12));

extern "C" {

// Loads the packed file set that `read` delivers.
int domcat_loadPtn(DOMCAT_PATTERN** pattern, CS_FILESET_READ_FUNC read, void* reader);
int domcat_releasePtn(DOMCAT_PATTERN** pattern);

int domcat_createContext(DOMCAT_CONTEXT** context);
int domcat_destroyContext(DOMCAT_CONTEXT** context);

// Reports, in the pattern's order, the categories whose confidence is above the low threshold. The
// host's bytes are used as they are. Allocates only while the context is still growing.
int domcat_classifyDomain(DOMCAT_CONTEXT* context, const DOMCAT_PATTERN* pattern,
                          const SIZED_STR* host, DOMCAT_RESULT* result);
}
