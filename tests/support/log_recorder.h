#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "navr_log_device.h"

namespace test {

// Stands in for a host's log callbacks and keeps what they are given, from any thread. Those
// callbacks carry no user data, so only one recorder exists at a time.
class LogRecorder {
 public:
  struct Record {
    int level;
    std::string function;
    std::string device;
    std::string text;
  };

  LogRecorder();
  ~LogRecorder();

  const NAVR_LOG_CALLBACK_INFO* callbacks() const;

  // A device named "TEST", for code below the exported interface.
  NAVR_LOG_DEVICE* device() const { return m_device.get(); }

  // Records above `level` are refused. Keeping one allocates, so mute under an AllocationProbe.
  void setHighestLevel(int level) { m_highestLevel = level; }
  void mute() { setHighestLevel(-1); }

  std::vector<Record> records() const;
  std::vector<std::string> texts(int level) const;
  void clear();

  // Whether a record of this level contains `part`.
  bool has(int level, std::string_view part) const;

  // The texts of the errors since the last call, or `clear`; forgets all records.
  std::vector<std::string> takeErrors();

 private:
  static int write(int level, const char* function, const char* file, int line, const char* device,
                   int unused, const char* text, int length);
  static int filter(int level);

  mutable std::mutex m_mutex;
  std::vector<Record> m_records;
  std::atomic<int> m_highestLevel = NAVR_LEVEL_DETAIL;
  LogDeviceOwner m_device;
};

}  // namespace test
