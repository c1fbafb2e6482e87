// The log of the language detector and its containers. It drops every message until an output is
// chosen. Any thread may write, but not while the output is being changed.
#pragma once

#include <string>

enum LOG_TYPE : int {
  LOG_TYPE_NONE = 0,
  LOG_TYPE_FILE = 1,
  LOG_TYPE_STDERR = 2,
  LOG_TYPE_STDOUT = 3,
  LOG_TYPE_SYSLOG = 4,
};

enum ML_LOG_RESULT : int { ML_LOG_OK = 0, ML_LOG_E_NOT_WRITTEN = -1 };

class ml_log {
 public:
  static ml_log* get_ml_log();
  static bool isOn() { return m_type != LOG_TYPE_NONE; }

  // Adds no line end, and cuts the message at 2,047 characters.
  [[gnu::cold, gnu::format(printf, 2, 3)]] int write_log(const char* format, ...) const;

  void set_log_type(LOG_TYPE type);

  // Also selects LOG_TYPE_FILE.
  void set_file_name(const char* name, bool truncate);

 private:
  ml_log() = default;
  int deliver(const char* message) const;

  static LOG_TYPE m_type;  // Static, so that isOn() is one load.
  std::string m_fileName;
};

// While the log is off, the arguments are not evaluated.
#define ML_LOG(...) (ml_log::isOn() ? void(ml_log::get_ml_log()->write_log(__VA_ARGS__)) : void())

// Apart from that log: appends a line with the time to the file at `path`.
[[gnu::format(printf, 3, 4)]] void log_message(const char* path, bool alsoStderr,
                                               const char* format, ...);
