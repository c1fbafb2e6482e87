// How the exported functions log: through the engine's device, whichever handle they were given.
#pragma once

#include "api_handles.h"
#include "navr_log.h"

#define API_PROGRESS(...) NAVR_PROGRESS(navr::engineLog, __VA_ARGS__)
#define API_DETAIL(...) NAVR_DETAIL(navr::engineLog, __VA_ARGS__)

// A failed call logs its reason and then a closing record. These write the first, the second and
// both, and have the value `result`.
#define API_REASON(result, ...) NAVR_FAIL(navr::engineLog, result, __VA_ARGS__)
#define API_ERROR(result) API_REASON(result, "NAVRE ERROR: %d", result)
#define API_FAIL(result, ...) (NAVR_ERROR(navr::engineLog, __VA_ARGS__), API_ERROR(result))

namespace navr {

inline const char* switchText(int enable) {
  return enable ? "enabled" : "disabled";
}

}  // namespace navr
