#include "NAVREPtnFileReader.h"

#include <cstring>

#include "navr_log.h"

namespace QV::App {

int NAVREPtnFileReader::setFilePath(const char* path, uint32_t length) {
  if (!path || length == 0)
    return READER_E_INVALID_PARAM;
  if (length >= kPathSize)
    return NAVR_FAIL(m_log, READER_E_PATH_TOO_LONG,
                     "Length of the input file path (%u) is tool long.", length);

  std::memcpy(m_path, path, length);
  m_path[length] = '\0';
  m_pathLength = length;
  return READER_OK;
}

int NAVREPtnFileReader::getFilePath(char* path, uint32_t* size) {
  if (!path || !size || *size == 0)
    return READER_E_INVALID_PARAM;
  if (m_pathLength == 0)
    return NAVR_FAIL(m_log, READER_FAILED, "File path has not been assigned yet.");
  if (*size <= m_pathLength)
    return NAVR_FAIL(m_log, READER_E_BUFFER_TOO_SMALL,
                     "Buffer size (%u) is less than path string size (%u)", *size,
                     m_pathLength + 1);

  std::memcpy(path, m_path, m_pathLength + 1);
  *size = m_pathLength;
  return READER_OK;
}

}  // namespace QV::App
