#pragma once

#include <atomic>
#include <cstdarg>
#include <deque>
#include <string>

// The device under QvLog: stamps each line with the local time and appends it to the day's file.
// The file is opened for each line, so it may be moved away at any time and shared with other
// processes; a line that cannot be written is dropped. Any thread may call any function.
class CSimpleDebugLog {
 public:
  // A line at kVerbatim is finished text and gets no time stamp.
  enum DebugLevel : int { kNoisy, kDebug, kInfo, kError, kVerbatim };

  static constexpr size_t MAX_DANGLINE_RECORDS = 4096;

  // The files are named `path` plus ".YYYYMMDD.0001". The kept lines go there first.
  bool OpenDevice(const char* path);
  void CloseDevice();
  bool IsDeviceOpened() const;

  // The short form leaves out the level, the tag, the process and the thread.
  [[gnu::format(printf, 5, 6)]] void WriteLog(DebugLevel level, int tag, bool shortForm,
                                              const char* fmt, ...);
  [[gnu::format(printf, 5, 0)]] void WriteLogV(DebugLevel level, int tag, bool shortForm,
                                               const char* fmt, va_list args);
  static const char* GetDebugLevelDisplayName(DebugLevel level);

  // While the device is closed, the newest lines are kept. A flush writes them to the file, or to
  // standard output if there still is none.
  void SaveDanglingRecords(const char* line);
  void FlushDanglingRecords();

  // Waits for an exclusive flock on `path`, which it creates. Returns the descriptor, or -1.
  static int LockAndWaitOnFile(const char* path);
  static void UnlockFile(int fd);

  std::atomic<bool> dupToConsole = false;
  std::atomic<bool> writeToFile = true;
  std::atomic<bool> keepWhenClosed = true;
  std::atomic<int> minLevel = kNoisy;

 private:
  std::deque<std::string> kept;
  std::string path;
};
