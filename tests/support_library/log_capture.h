#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "QvLog.h"
#include "test_files.h"

namespace test {

// The text of every day's file of the log `name`, in order: a test may run across midnight.
inline std::string readLog(const std::string& directory, const std::string& name) {
  const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(directory), {});
  std::string text;
  for (const std::filesystem::path& file : files) {
    if (file.filename().string().starts_with(name + '.'))
      text += readFile(file);
  }
  return text;
}

// Sends records of every type to a file of its own for the length of a scope.
class LogCapture {
 public:
  LogCapture() {
    QvLog::setLogVerbose("more");
    QvLog::setConfig("test.log", m_dir.path().c_str());
    take();
  }
  ~LogCapture() { QvLog::stopLog(); }

  // The lines written since the last call.
  std::string take() {
    const std::string text = readLog(m_dir.path(), "test.log");
    return text.substr(std::exchange(m_taken, text.size()));
  }

 private:
  TempDir m_dir;
  size_t m_taken = 0;
};

}  // namespace test
