#pragma once

#include "IDataReader.h"
#include "navr_pattern.h"
#include "reader_result.h"

namespace QV::App {

// Reads the data of the section that a pattern file has been positioned on.
class BinFileSectReader final : public Infra::IDataReader {
 public:
  BinFileSectReader(const NAVR_LOG_DEVICE* log, NAVR_PTN_FILE* file, uint32_t dataSize)
      : m_log(log), m_file(file), m_dataSize(dataSize) {}

  // READER_E_END_OF_DATA comes where the section really ends, whatever `size` says.
  int read(void* buffer, uint32_t length, uint32_t* got) override;
  int size() override { return m_dataSize; }
  int tell() override { return m_position; }

  int getFd() override { return READER_E_NOT_SUPPORTED; }
  int getFilePath(char*, uint32_t*) override { return READER_E_NOT_SUPPORTED; }

 private:
  const NAVR_LOG_DEVICE* m_log;
  NAVR_PTN_FILE* m_file;
  uint32_t m_dataSize;
  uint32_t m_position = 0;
};

}  // namespace QV::App
