// The results that stay inside the engine, beside those of navreng.h. A host meets them only as
// numbers in log records. Throughout the engine, a result below NAVR_OK is a failure.
#pragma once

#include "navreng.h"

enum {
  NAVR_FAILED = 0,  // A failure that has no code.
  NAVR_E_INTERNAL = -4,
  NAVR_E_UNKNOWN_ID = -12,
  NAVR_E_DESTROY_FAILED = -116,
  NAVR_E_INVALID_OPTION_DATA = -413,
  NAVR_E_CONTEXT_INSERT = -3812,
};
