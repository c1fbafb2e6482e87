// How the engine writes to a log device, which may be null:
//
//   NAVR_PROGRESS(m_log, "Start to create Agent. ID: %d", id);
//   if (!agent)
//     return NAVR_FAIL(m_log, NAVR_E_NO_MEMORY, "Fail to create Agent ID: %d.", id);
//
// The arguments of a record that is switched off or filtered out are not even evaluated. A format
// is a literal, or a constexpr char array where twins share a template, so the compiler checks it.
#pragma once

#include <atomic>

#include "navr_codes.h"
#include "navr_log_device.h"

// A record names the function that writes it. A function that is only a step of another
// opens with this line, which hides the constant below, and its records then name that function.
#define NAVR_STEP_OF(function) const char* const navrStepOf = function
inline constexpr const char* navrStepOf = nullptr;

#define NAVR_LOG(device, level, ...)                                                              \
  (navr::isWanted(device, level)                                                                  \
       ? navr::writeRecord(level, __FILE__, __LINE__, navrStepOf ? navrStepOf : __func__, device, \
                           __VA_ARGS__)                                                           \
       : void())

// A record that quotes a URL (MASKED_URL) is written by a cold function of its own, which holds
// the masked copies, so that they take no room in the frame of the function that logs.
#define NAVR_LOG_QUOTING(device, level, ...) \
  (navr::isWanted(device, level)                                                         \
       ? [&](const char* navrFunction) __attribute__((cold, noinline)) {                 \
           [[maybe_unused]] constexpr bool quotingRecordScope = true;                    \
           navr::writeRecord(level, __FILE__, __LINE__, navrFunction, device, __VA_ARGS__); \
         }(navrStepOf ? navrStepOf : __func__)                                           \
       : void())

#define NAVR_ERROR(device, ...) NAVR_LOG(device, NAVR_LEVEL_ERROR, __VA_ARGS__)
#define NAVR_WARNING(device, ...) NAVR_LOG(device, NAVR_LEVEL_WARNING, __VA_ARGS__)
#define NAVR_PROGRESS(device, ...) NAVR_LOG(device, NAVR_LEVEL_PROGRESS, __VA_ARGS__)
#define NAVR_DETAIL(device, ...) NAVR_LOG(device, NAVR_LEVEL_DETAIL, __VA_ARGS__)

// Logs why `result` is returned, and has that value.
#define NAVR_FAIL_AT(device, level, result, ...) (NAVR_LOG(device, level, __VA_ARGS__), (result))
#define NAVR_FAIL(device, result, ...) NAVR_FAIL_AT(device, NAVR_LEVEL_ERROR, result, __VA_ARGS__)

#define NAVR_DETAIL_QUOTING(device, ...) NAVR_LOG_QUOTING(device, NAVR_LEVEL_DETAIL, __VA_ARGS__)
#define NAVR_FAIL_AT_QUOTING(device, level, result, ...) \
  (NAVR_LOG_QUOTING(device, level, __VA_ARGS__), (result))

// A string or view as the two arguments of "%.*s".
#define NAVR_TEXT(text) static_cast<int>((text).size()), (text).data()

// Writes a record, cut to 8,191 characters, if the device wants it.
extern "C" [[gnu::format(printf, 6, 7)]] void navr_writeLog(int level, const char* file, int line,
                                                            const char* function,
                                                            const NAVR_LOG_DEVICE* device,
                                                            const char* format, ...);

// The two halves of navr_writeLog.
namespace navr {

inline bool isWanted(const NAVR_LOG_DEVICE* device, int level) {
  if (!device || !device->record)
    return false;
  NAVR_LOG_CALLBACK_INFO& record = *device->record;
  return std::atomic_ref(record.enabled).load(std::memory_order_relaxed) && record.write &&
         record.filter && record.filter(level);
}

[[gnu::cold, gnu::format(printf, 6, 7)]] void writeRecord(int level, const char* file, int line,
                                                          const char* function,
                                                          const NAVR_LOG_DEVICE* device,
                                                          const char* format, ...);

}  // namespace navr
