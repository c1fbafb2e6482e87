// How the exported functions log: through the engine's device, whichever handle they were given.
// The _AS forms are for their helpers, which write in the name of the function that the host
// called.
#pragma once

#include "api_handles.h"
#include "navr_log.h"

#define API_PROGRESS(...) NAVR_PROGRESS(navr::engineLog, __VA_ARGS__)
#define API_DETAIL(...) NAVR_DETAIL(navr::engineLog, __VA_ARGS__)

// Logs the reason for a failure and has the value `result`. The closing record is still to come.
#define API_REASON_AS(function, result, ...) \
  (NAVR_LOG_AS(function, navr::engineLog, NAVR_LEVEL_ERROR, __VA_ARGS__), (result))
#define API_REASON(result, ...) API_REASON_AS(__func__, result, __VA_ARGS__)

// Logs the record that closes a failed call, and has the value `result`.
#define API_ERROR_AS(function, result) API_REASON_AS(function, result, "NAVRE ERROR: %d", result)
#define API_ERROR(result) API_ERROR_AS(__func__, result)

// Both records.
#define API_FAIL_AS(function, result, ...)                                \
  (NAVR_LOG_AS(function, navr::engineLog, NAVR_LEVEL_ERROR, __VA_ARGS__), \
   API_ERROR_AS(function, result))
#define API_FAIL(result, ...) API_FAIL_AS(__func__, result, __VA_ARGS__)

namespace navr {

inline const char* switchText(int enable) {
  return enable ? "enabled" : "disabled";
}

}  // namespace navr
