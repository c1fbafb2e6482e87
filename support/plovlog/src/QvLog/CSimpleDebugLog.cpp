#include "CSimpleDebugLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <mutex>

#include "c_text.h"
#include "log_text.h"
#include "owners.h"

using namespace plovlog;

namespace {

// Guards the kept lines, the path and the time zone. It needs no construction, so it works before
// main and after it.
constinit std::mutex g_simplelog_lock;

struct LogTime {
  char stamp[16];
  char daySuffix[24];
};

LogTime currentTime() {
  timeval now;
  gettimeofday(&now, nullptr);
  tm local{};
  {
    const std::lock_guard guard(g_simplelog_lock);
    tzset();
    localtime_r(&now.tv_sec, &local);
  }

  LogTime time;
  TextWriter(time.stamp)
      .append("%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
              static_cast<int>(now.tv_usec / 1000));
  std::strftime(time.daySuffix, sizeof time.daySuffix, ".%Y%m%d.0001", &local);
  return time;
}

// A full line gives up its last character for the line feed.
void endLine(char (&line)[kLineSize]) {
  const size_t length = std::strlen(line);
  if (length != 0 && line[length - 1] != '\n')
    std::strcpy(line + std::min(length, kLineSize - 2), "\n");
}

// One write to a file in append mode is never mixed with another process's.
void appendLine(const std::string& path, const LogTime& time, const char* line) {
  char name[PATH_MAX + sizeof time.daySuffix];
  TextWriter(name).append("%s%s", path.c_str(), time.daySuffix);
  const primitives::Descriptor file(open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0660));
  if (file)
    TEMP_FAILURE_RETRY(write(file.get(), line, std::strlen(line)));
}

}  // namespace

bool CSimpleDebugLog::OpenDevice(const char* newPath) {
  {
    const std::lock_guard guard(g_simplelog_lock);
    path = primitives::orEmpty(newPath);
  }
  FlushDanglingRecords();
  return IsDeviceOpened();
}

void CSimpleDebugLog::CloseDevice() {
  const std::lock_guard guard(g_simplelog_lock);
  path.clear();
}

bool CSimpleDebugLog::IsDeviceOpened() const {
  const std::lock_guard guard(g_simplelog_lock);
  return !path.empty();
}

void CSimpleDebugLog::WriteLog(DebugLevel level, int tag, bool shortForm, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteLogV(level, tag, shortForm, fmt, args);
  va_end(args);
}

void CSimpleDebugLog::WriteLogV(DebugLevel level, int tag, bool shortForm, const char* fmt,
                                va_list args) {
  if (level < minLevel)
    return;

  char message[kLineSize];
  TextWriter(message).appendV(fmt, args);

  const LogTime time = currentTime();
  char line[kLineSize];
  TextWriter out(line);
  if (level == kVerbatim) {
    out.append("%s", message);
  } else if (shortForm) {
    out.append("%s %s", time.stamp, message);
  } else {
    out.append("%s <%s><%u:%d:%d> %s", time.stamp, GetDebugLevelDisplayName(level), tag, getpid(),
               gettid(), message);
  }
  endLine(line);

  std::unique_lock guard(g_simplelog_lock);
  if (path.empty()) {
    guard.unlock();
    if (keepWhenClosed)
      SaveDanglingRecords(line);
    return;
  }
  if (dupToConsole)
    std::fputs(line, stdout);
  if (writeToFile)
    appendLine(path, time, line);
}

const char* CSimpleDebugLog::GetDebugLevelDisplayName(DebugLevel level) {
  static constexpr const char* kNames[] = {"NOISY", "DBG", "INF", "ERR"};
  return level >= kNoisy && level <= kError ? kNames[level] : "<n/a>";
}

void CSimpleDebugLog::SaveDanglingRecords(const char* line) {
  const std::lock_guard guard(g_simplelog_lock);
  kept.emplace_back(line);
  if (kept.size() > MAX_DANGLINE_RECORDS)
    kept.pop_front();
}

void CSimpleDebugLog::FlushDanglingRecords() {
  std::deque<std::string> lines;
  {
    const std::lock_guard guard(g_simplelog_lock);
    lines.swap(kept);
  }
  for (const std::string& line : lines) {
    if (IsDeviceOpened())
      WriteLog(kVerbatim, 0, true, "%s", line.c_str());
    else
      std::fputs(line.c_str(), stdout);
  }
}

int CSimpleDebugLog::LockAndWaitOnFile(const char* path) {
  primitives::Descriptor file(open(path, O_RDONLY | O_CREAT, 0666));
  if (!file || TEMP_FAILURE_RETRY(flock(file.get(), LOCK_EX)) != 0)
    return -1;
  return file.release();
}

void CSimpleDebugLog::UnlockFile(int fd) {
  if (fd >= 0)
    close(fd);
}
