#include "cs_log.h"

#include <pthread.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "c_locale.h"
#include "owners.h"

uint8_t gCSLogType = 0;
FILE* gCSLogFpOut = nullptr;

namespace {

// The log's own messages belong to no family.
constexpr char kLogModule[] = "";

constexpr int kAllLevels = CS_LOG_LEVEL_RESERVED | CS_LOG_LEVEL_ERROR | CS_LOG_LEVEL_WARN |
                           CS_LOG_LEVEL_INFO | CS_LOG_LEVEL_DEBUG;

pthread_mutex_t logMutex = PTHREAD_MUTEX_INITIALIZER;

const char* levelWord(CS_LOG_LEVEL level) {
  switch (level) {
    case CS_LOG_LEVEL_WARN:
      return "WARN";
    case CS_LOG_LEVEL_INFO:
      return "INFO";
    case CS_LOG_LEVEL_DEBUG:
      return "DEBUG";
    default:
      return "ERROR";
  }
}

void replaceOutput(FILE* output) {
  FILE* previous = std::exchange(gCSLogFpOut, output);
  // A host may have pointed the log at a standard stream, which is not ours to close.
  if (previous && previous != stderr && previous != stdout)
    fclose(previous);
}

}  // namespace

int CS_LOG_setLogType(int levels) {
  gCSLogType = levels & kAllLevels;
  return CS_TEXT_OK;
}

int CS_LOG_logToFile(const char* path) {
  if (!path)
    return CS_FAIL("NULL args");

  primitives::FileOwner file(fopen(path, "ae"));
  if (!file)
    return CS_FAIL("open failed: %s: %s", path, strerror(errno));
  if (setvbuf(file.get(), nullptr, _IONBF, 0) != 0)
    return CS_FAIL("set no buffered failed: %s: %s", path, strerror(errno));

  replaceOutput(file.release());
  return CS_TEXT_OK;
}

int CS_LOG_logToDef() {
  replaceOutput(nullptr);
  return CS_TEXT_OK;
}

int64_t CS_LOG_logFileSize() {
  return gCSLogFpOut ? ftello(gCSLogFpOut) : 0;
}

int CS_LOG_lock() {
  return pthread_mutex_lock(&logMutex) == 0 ? CS_TEXT_OK : CS_TEXT_E_FAILED;
}

int CS_LOG_unlock() {
  return pthread_mutex_unlock(&logMutex) == 0 ? CS_TEXT_OK : CS_TEXT_E_FAILED;
}

const char* CS_LOG_curTime() {
  static char text[21];
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

void cs_text::writeLogLine(CS_LOG_LEVEL level, const char* module, const char* function,
                           const char* format, ...) {
  const primitives::ScopedCLocale locale;
  FILE* out = gCSLogFpOut ? gCSLogFpOut : stderr;
  va_list arguments;
  va_start(arguments, format);
  CS_LOG_lock();
  fprintf(out, "[%s] %s%s%s%s: %s: ", CS_LOG_curTime(), *module ? "[" : "", module,
          *module ? "] " : "", function, levelWord(level));
  vfprintf(out, format, arguments);
  fputc('\n', out);
  CS_LOG_unlock();
  va_end(arguments);
}
