/*
 * Keeps the log lines of the engine in memory so that tests can look at them. The engine calls the
 * static functions `filter` and `write`, which find the recorder through a global pointer, as the
 * callbacks carry no pointer to an object. Lines may come from several threads, so a mutex guards
 * the records, and readers work on copies.
 */
#include "log_recorder.h"

#include <algorithm>

namespace test {
namespace {

LogRecorder* activeRecorder = nullptr;

}  // namespace

LogRecorder::LogRecorder() {
  // Set before the callbacks are handed out, because both of them go through this pointer.
  activeRecorder = this;
  NAVR_LOG_DEVICE* device = nullptr;
  navr_createLogDevice(&device, callbacks(), sizeof(NAVR_LOG_CALLBACK_INFO), "TEST", 4);
  m_device.reset(device);
}

LogRecorder::~LogRecorder() {
  activeRecorder = nullptr;
}

const NAVR_LOG_CALLBACK_INFO* LogRecorder::callbacks() const {
  static constexpr NAVR_LOG_CALLBACK_INFO kCallbacks = {write, filter, 1};
  return &kCallbacks;
}

std::vector<LogRecorder::Record> LogRecorder::records() const {
  const std::lock_guard lock(m_mutex);
  return m_records;
}

std::vector<std::string> LogRecorder::texts(int level) const {
  std::vector<std::string> found;
  // records() takes the lock itself, so the mutex must not be held here.
  for (const Record& record : records()) {
    if (record.level == level)
      found.push_back(record.text);
  }
  return found;
}

void LogRecorder::clear() {
  const std::lock_guard lock(m_mutex);
  m_records.clear();
}

bool LogRecorder::has(int level, std::string_view part) const {
  const std::vector<std::string> candidates = texts(level);
  return std::any_of(candidates.begin(), candidates.end(),
                     [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Clearing drops the records of all levels, not only the errors returned.
std::vector<std::string> LogRecorder::takeErrors() {
  std::vector<std::string> errors = texts(NAVR_LEVEL_ERROR);
  clear();
  return errors;
}

int LogRecorder::write(int level, const char* function, const char*, int, const char* device, int,
                       const char* text, int length) {
  const std::lock_guard lock(activeRecorder->m_mutex);
  activeRecorder->m_records.push_back({level, function, device, std::string(text, length)});
  return 0;
}

int LogRecorder::filter(int level) {
  // Lower numbers pass: with a highest level of 2, levels 1 and 2 are kept and 3 is dropped.
  return level <= activeRecorder->m_highestLevel;
}

}  // namespace test
