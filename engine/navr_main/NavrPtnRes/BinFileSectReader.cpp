#include "BinFileSectReader.h"

#include "navr_log.h"

namespace QV::App {

int BinFileSectReader::read(void* buffer, uint32_t length, uint32_t* got) {
  if (!buffer || !got)
    return READER_E_INVALID_PARAM;
  *got = 0;
  if (length == 0)
    return READER_OK;
  if (!m_file)
    return NAVR_FAIL(m_log, READER_E_NO_FILE, "The pattern file handle is invalid.");

  const int rc = navr_readPtnSection(m_file, buffer, length, got);
  if (rc == NAVR_PTN_E_END_OF_SECTION)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, READER_E_END_OF_DATA, "End of section reached.");
  if (rc != NAVR_PTN_OK)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, READER_FAILED,
                        "Failed to read section, error code = %d.", rc);

  m_position += *got;
  NAVR_DETAIL(m_log, "Read %u bytes from section, current read pos = %u.", *got, m_position);
  return READER_OK;
}

}  // namespace QV::App
