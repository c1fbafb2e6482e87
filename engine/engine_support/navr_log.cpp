#include "navr_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kMaxTextLength = 8191;

[[gnu::format(printf, 6, 0)]] void formatAndWrite(int level, const char* file, int line,
                                                  const char* function,
                                                  const NAVR_LOG_DEVICE& device, const char* format,
                                                  va_list arguments) {
  char text[kMaxTextLength + 1];
  const int length =
      std::clamp(std::vsnprintf(text, sizeof text, format, arguments), 0, kMaxTextLength);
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
