// The log of the programs and of libzelldap. Any thread may write; the configuration is set before
// other threads start. Writing never fails and never changes errno.
#pragma once

#include <cerrno>
#include <cstdarg>

#include "QvLogContext.h"
#include "QvLogModuleInfo.h"
#include "QvLogPrefixHelper.h"
#include "enumLogMsgType.h"

// A record with the caller's position, under the name `function`: for a step whose records belong
// to the operation that it is part of. The arguments, as for printf, are evaluated only when the
// record will be written.
#define QV_LOG_AS(function, type, ...)                                                  \
  do {                                                                                  \
    if (QvLog::canLog(type))                                                            \
      QvLog::writeLog3(type, __FILE__, __LINE__, function, QvLog::LogStr(__VA_ARGS__)); \
  } while (false)

// The same under the caller's own name.
#define QV_LOG(type, ...) QV_LOG_AS(__func__, type, __VA_ARGS__)
#define QV_LOG_ERR(...) QV_LOG(kLogErr, __VA_ARGS__)
#define QV_LOG_INF(...) QV_LOG(kLogInf, __VA_ARGS__)
#define QV_LOG_DBG(...) QV_LOG(kLogDbg, __VA_ARGS__)

// ERR records that also give errno, or a result of getaddrinfo.
#define QV_LOG_SYS_ERROR_AS(function, ...) \
  QvLog::logSysError(__FILE__, __LINE__, function, QvLog::LogStr(__VA_ARGS__))
#define QV_LOG_SYS_ERROR(...) QV_LOG_SYS_ERROR_AS(__func__, __VA_ARGS__)
#define QV_LOG_SOCK_ERROR(err, ...) \
  QvLog::logSockError(__FILE__, __LINE__, __func__, err, QvLog::LogStr(__VA_ARGS__))

class ConfigFile;

class QvLog {
 public:
  // Whether this thread would write a record of `type`. Until it is configured, every type passes.
  static bool canLog(enumLogMsgType type);

  // At most 4094 characters in a buffer of 4096 bytes, valid until this thread's next call of the
  // same function.
  [[gnu::format(printf, 1, 2)]] static char* LogStr(const char* fmt, ...);
  static const char* printErrno();

  // Each writes one record and returns 1. `file`, `function` and `text` may be null.
  static int writeLog3(enumLogMsgType type, const char* file, int line, const char* function,
                       const char* text);
  static int logSysError(const char* file, int line, const char* function, const char* text);
  static int logSockError(const char* file, int line, const char* function, int err,
                          const char* text);

  // The long form, with neither position, module nor prefix.
  [[gnu::format(printf, 2, 0)]] static int writeLog2(enumLogMsgType type, const char* fmt,
                                                     va_list args);

  // Opens the log, and writes the records kept so far to it. With two null arguments, records go
  // to standard output alone. Unless setLogVerbose is called, only ERR passes from here on.
  static void setConfig(const char* fileName, const char* directory);

  // The same from a section of an INI file; a null or empty key means the usual one. Returns
  // whether INF records pass.
  static int setConfig(ConfigFile* file, const char* section, const char* fileKey,
                       const char* dirKey, const char* verboseKey, const char* filterKey);

  // Applies the level words and the filter list again if `file` is newer than last time.
  static void checkLogSetting(ConfigFile* file);

  static void setLogVerbose(const char* words);
  static void setLogVerbose(bool on);

  // The addresses that each thread's QvLogFilter is asked about. Null or empty: no filtering.
  static void setLogFilterIPList(const char* list);

  static bool isLogInited();
  static void stopLog();

  // Echoes every record on standard output.
  static inline bool bDupLogToConsole = false;
};

// Suppresses all records of this thread for the length of a scope.
class QvLogDisableHelper {
 public:
  QvLogDisableHelper();
  ~QvLogDisableHelper();
  QvLogDisableHelper(const QvLogDisableHelper&) = delete;
  QvLogDisableHelper& operator=(const QvLogDisableHelper&) = delete;
};

// Puts errno back at the end of a scope.
class QvErrnoRestoreHelper {
 public:
  QvErrnoRestoreHelper() = default;
  ~QvErrnoRestoreHelper() { errno = m_saved; }
  QvErrnoRestoreHelper(const QvErrnoRestoreHelper&) = delete;
  QvErrnoRestoreHelper& operator=(const QvErrnoRestoreHelper&) = delete;

 private:
  int m_saved = errno;
};

// For libraries that log through a function like printf: INF and DBG records in the long form.
extern "C" {
[[gnu::format(printf, 1, 2)]] int LogPrintf_CB(const char* fmt, ...);
[[gnu::format(printf, 1, 2)]] int DbgPrintf_CB(const char* fmt, ...);
}
