#include "QvLog.h"

#include <netdb.h>
#include <unistd.h>

#include <cstdint>

#include "c_text.h"
#include "log_state.h"
#include "log_text.h"

using namespace plovlog;
using primitives::hasText;
using primitives::orEmpty;

namespace {

// LogStr and printErrno leave the last byte of their buffers unused.
constexpr size_t kTextSize = kLineSize - 1;

thread_local int g_log_disabled = 0;

CSimpleDebugLog::DebugLevel ConvertQvLogLevelToInternalLevel(enumLogMsgType type) {
  switch (type) {
    case kLogErr:
      return CSimpleDebugLog::kError;
    case kLogInf:
    case kLogTrans:
      return CSimpleDebugLog::kInfo;
    case kLogDbg:
      return CSimpleDebugLog::kDebug;
    default:
      return CSimpleDebugLog::kNoisy;
  }
}

const QvLogFilter* currentFilter() {
  return QvLogContext::getCurrentLogContext()->getLogFilter();
}

int currentTag() {
  const int sessionTag = currentFilter() ? currentFilter()->getGlobalSessionTag() : 0;
  return sessionTag != 0 ? sessionTag : QvLogContext::getCurrentLogContext()->getThreadTag();
}

void appendFilterTags(TextWriter& out, const QvLogFilter& filter) {
  // The record has room for the low 32 bits, which is enough to tell filters apart.
  const auto tag = static_cast<unsigned>(reinterpret_cast<uintptr_t>(filter.getLogFilerTag()));
  const int session = filter.getSessionTag();
  const int transaction = filter.getTransTag();
  if (session != 0 || transaction != 0)
    out.append("<0x%x:%u:%u> ", tag, session, transaction);
  else if (tag != 0)
    out.append("<0x%x> ", tag);

  const int client = filter.getClientSock();
  const int server = filter.getServerSock();
  if (client > 0)
    out.append("<C:%d>", client);
  if (server > 0)
    out.append("<S:%d>", server);
  if (client > 0 || server > 0)
    out.append(" ");
}

void _FormatLog(TextWriter out, enumLogMsgType type, const char* file, int line,
                const char* function, const char* text) {
  out.append("<%s>", get_log_level_str(type));
  out.append("<%u:%u:%u> ", currentTag(), getpid(), gettid());
  if (const QvLogFilter* filter = currentFilter())
    appendFilterTags(out, *filter);
  if (hasText(file)) {
    if (const std::string module = QvLogModuleInfo::moduleOf(file); !module.empty())
      out.append("[%s] ", module.c_str());
  }
  if (const char* prefix = QvLogPrefixHelper::getCurrPrefix(); hasText(prefix))
    out.append("%s, ", prefix);
  if (hasText(text))
    out.append("%s", text);
  if (hasText(function))
    out.append(" @<%s>", function);
  if (hasText(file))
    out.append(" @@<%s:%d>", baseName(file), line);
}

// No text, whoever chose it, can forge a second record.
void makeOneLine(char* record) {
  char* end = std::remove_if(record, record + std::strlen(record),
                             [](char c) { return c == '\r' || c == '\n'; });
  *end = '\0';
  std::replace(record, end, '\t', ' ');
}

// Has the device echo its lines or not, and says whether the echo is left to the caller.
bool prepareEcho() {
  glog().dupToConsole = QvLog::bDupLogToConsole;
  return QvLog::bDupLogToConsole && !glog().IsDeviceOpened();
}

}  // namespace

const char* get_log_level_str(enumLogMsgType type) {
  static constexpr const char* kNames[] = {"ERR", "INF", "TRANS", "DBG", "MOR"};
  return type >= kLogErr && type <= kLogMore ? kNames[type] : "";
}

bool QvLog::canLog(enumLogMsgType type) {
  if (g_log_disabled != 0)
    return false;
  if (type == kLogErr)
    return true;
  if ((g_log_tag & maskOf(type)) == 0)
    return false;

  const PLOVIPList* list = g_filter_ip_list;
  QvLogFilter* filter = QvLogContext::getCurrentLogContext()->getLogFilter();
  if (!list || !filter)
    return true;

  const QvErrnoRestoreHelper keepErrno;
  const QvLogDisableHelper quiet;
  return filter->canLog(type, *list);
}

char* QvLog::LogStr(const char* fmt, ...) {
  thread_local char text[kLineSize];
  const QvErrnoRestoreHelper keepErrno;
  va_list args;
  va_start(args, fmt);
  TextWriter({text, kTextSize}).appendV(fmt, args);
  va_end(args);
  return text;
}

const char* QvLog::printErrno() {
  thread_local char text[kLineSize];
  const QvErrnoRestoreHelper keepErrno;
  const int error = errno;
  TextWriter({text, kTextSize}).append("ERROR: %d,%s", error, std::strerror(error));
  return text;
}

int QvLog::writeLog3(enumLogMsgType type, const char* file, int line, const char* function,
                     const char* text) {
  const QvErrnoRestoreHelper keepErrno;
  if (!canLog(type))
    return 1;

  char record[kLineSize];
  _FormatLog(TextWriter(record), type, file, line, function, text);
  makeOneLine(record);
  if (prepareEcho())
    std::puts(record);
  glog().WriteLog(ConvertQvLogLevelToInternalLevel(type), 0, true, "%s", record);
  return 1;
}

int QvLog::writeLog2(enumLogMsgType type, const char* fmt, va_list args) {
  const QvErrnoRestoreHelper keepErrno;
  if (!canLog(type))
    return 1;

  char text[kLineSize];
  TextWriter(text).appendV(fmt, args);
  if (prepareEcho())
    std::puts(text);
  glog().WriteLog(ConvertQvLogLevelToInternalLevel(type), currentTag(), false, "%s", text);
  return 1;
}

int QvLog::logSysError(const char* file, int line, const char* function, const char* text) {
  char joined[kLineSize];
  TextWriter(joined).append("%s, %s", printErrno(), orEmpty(text));
  return writeLog3(kLogErr, file, line, function, joined);
}

int QvLog::logSockError(const char* file, int line, const char* function, int err,
                        const char* text) {
  const QvErrnoRestoreHelper keepErrno;
  char joined[kLineSize];
  TextWriter(joined).append("%s, h_errno: %d,%s", orEmpty(text), err, gai_strerror(err));
  return writeLog3(kLogErr, file, line, function, joined);
}

QvLogDisableHelper::QvLogDisableHelper() {
  ++g_log_disabled;
}

QvLogDisableHelper::~QvLogDisableHelper() {
  --g_log_disabled;
}

int LogPrintf_CB(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = QvLog::writeLog2(kLogInf, fmt, args);
  va_end(args);
  return result;
}

int DbgPrintf_CB(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = QvLog::writeLog2(kLogDbg, fmt, args);
  va_end(args);
  return result;
}
