// The text log of the CS_ families. It is silent until a host switches a level on.
//
// Any thread may write. The functions that change the settings take no lock: call them before the
// log is used.
#pragma once

#include <cstdint>
#include <cstdio>

// What the CS_ functions return unless they say otherwise. The reason for a failure is in the log.
enum CS_TEXT_RESULT : int { CS_TEXT_OK = 0, CS_TEXT_E_FAILED = -1 };

enum CS_LOG_LEVEL : int {
  CS_LOG_LEVEL_RESERVED = 1,
  CS_LOG_LEVEL_ERROR = 2,
  CS_LOG_LEVEL_WARN = 4,
  CS_LOG_LEVEL_INFO = 8,
  CS_LOG_LEVEL_DEBUG = 16,
};

extern "C" {

extern uint8_t gCSLogType;  // The CS_LOG_LEVEL bits that are on.
extern FILE* gCSLogFpOut;   // Null for standard error.

int CS_LOG_setLogType(int levels);
int CS_LOG_logToFile(const char* path);
int CS_LOG_logToDef();
int64_t CS_LOG_logFileSize();

int CS_LOG_lock();
int CS_LOG_unlock();

// The local time, in a shared buffer that may be used only under the lock.
const char* CS_LOG_curTime();

}  // extern "C"

namespace cs_text {

[[gnu::cold, gnu::format(printf, 4, 5)]] void writeLogLine(CS_LOG_LEVEL level, const char* module,
                                                           const char* function, const char* format,
                                                           ...);

}  // namespace cs_text

// A file that logs names its family once: `constexpr char kLogModule[] = "conf";`. While a level is
// off, the arguments of its messages are not evaluated.
#define CS_LOG_AS(function, level, ...)                                                     \
  ((gCSLogType & (level)) ? cs_text::writeLogLine(level, kLogModule, function, __VA_ARGS__) \
                          : void())

// A message that quotes a URL (MASKED_COPY_STRING) is written by a cold function of its own, which
// holds the masked copies, so that they take no room in the frame of the function that logs.
#define CS_LOG_QUOTING_AS(function, level, ...) \
  ((gCSLogType & (level))                                                           \
       ? [&](const char* csFunction) __attribute__((cold, noinline)) {              \
           [[maybe_unused]] constexpr bool quotingRecordScope = true;               \
           cs_text::writeLogLine(level, kLogModule, csFunction, __VA_ARGS__);       \
         }(function)                                                                \
       : void())

#define CS_LOG_ERROR(...) CS_LOG_AS(__func__, CS_LOG_LEVEL_ERROR, __VA_ARGS__)
#define CS_LOG_WARN(...) CS_LOG_AS(__func__, CS_LOG_LEVEL_WARN, __VA_ARGS__)
#define CS_LOG_INFO(...) CS_LOG_AS(__func__, CS_LOG_LEVEL_INFO, __VA_ARGS__)
#define CS_LOG_DEBUG(...) CS_LOG_AS(__func__, CS_LOG_LEVEL_DEBUG, __VA_ARGS__)
#define CS_LOG_WARN_QUOTING(...) CS_LOG_QUOTING_AS(__func__, CS_LOG_LEVEL_WARN, __VA_ARGS__)
#define CS_LOG_INFO_QUOTING(...) CS_LOG_QUOTING_AS(__func__, CS_LOG_LEVEL_INFO, __VA_ARGS__)

// Logs an error and gives CS_TEXT_E_FAILED: `return CS_FAIL("NULL args");`. The second form is for
// a step that writes under the name of the function it serves.
#define CS_FAIL(...) CS_FAIL_AS(__func__, __VA_ARGS__)
#define CS_FAIL_AS(function, ...) \
  (CS_LOG_AS(function, CS_LOG_LEVEL_ERROR, __VA_ARGS__), static_cast<int>(CS_TEXT_E_FAILED))
