#pragma once

#include "IDataReader.h"
#include "navr_log_device.h"
#include "reader_result.h"

namespace QV::App {

// Carries the path of a pattern file to its handler, which opens the file itself.
class NAVREPtnFileReader final : public Infra::IDataReader {
 public:
  static constexpr uint32_t kPathSize = 4096;  // With the terminator.

  explicit NAVREPtnFileReader(const NAVR_LOG_DEVICE* log) : m_log(log) {}

  int setFilePath(const char* path, uint32_t length);
  int getFilePath(char* path, uint32_t* size) override;

  int read(void*, uint32_t, uint32_t*) override { return READER_E_NOT_SUPPORTED; }
  int size() override { return READER_E_NOT_SUPPORTED; }
  int tell() override { return READER_E_NOT_SUPPORTED; }
  int getFd() override { return READER_E_NOT_SUPPORTED; }

 private:
  const NAVR_LOG_DEVICE* m_log;
  char m_path[kPathSize] = {};
  uint32_t m_pathLength = 0;
};

}  // namespace QV::App
