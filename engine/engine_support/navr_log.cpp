#include "navr_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "c_locale.h"

namespace {

constexpr int kMaxTextLength = 8191;

// Scores have a decimal point in any locale. The host's callback runs in the host's own.
[[gnu::format(printf, 2, 0)]] int formatText(char* text, const char* format, va_list arguments) {
  const primitives::ScopedCLocale cLocale;
  return std::clamp(std::vsnprintf(text, kMaxTextLength + 1, format, arguments), 0, kMaxTextLength);
}

[[gnu::format(printf, 6, 0)]] void formatAndWrite(int level, const char* file, int line,
                                                  const char* function,
                                                  const NAVR_LOG_DEVICE& device, const char* format,
                                                  va_list arguments) {
  char text[kMaxTextLength + 1];
  const int length = formatText(text, format, arguments);
  text[length] = '\0';
  device.record->write(level, function, file, line, device.name, 0, text, length);
}

}  // namespace

void navr::writeRecord(int level, const char* file, int line, const char* function,
                       const NAVR_LOG_DEVICE* device, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  formatAndWrite(level, file, line, function, *device, format, arguments);
  va_end(arguments);
}

void navr_writeLog(int level, const char* file, int line, const char* function,
                   const NAVR_LOG_DEVICE* device, const char* format, ...) {
  if (!navr::isWanted(device, level))
    return;

  va_list arguments;
  va_start(arguments, format);
  formatAndWrite(level, file, line, function, *device, format, arguments);
  va_end(arguments);
}
