/*
 * Stores and hands out views of a request's URL and page content, copying pointers and lengths but
 * not the text.
 */
#include "MetaInfo.h"

namespace QV::Infra {

// A refused buffer leaves the earlier view in place; resetAll is what removes it.
int MetaInfo::setRawInfo(ANALYZE_INFO_ID id, const NAVR_STRING_BUFFER_META& buffer) {
  if (!buffer.data || buffer.size == 0 || buffer.length == 0)
    return NAVR_E_NOT_CREATED;
  if (!isAnalyzeInfoId(id))
    return NAVR_E_INVALID_PARAM;

  (id == ANALYZE_INFO_ID_URL_INFO ? m_url : m_content) = buffer;
  return NAVR_OK;
}

// `*buffer` is written only on success, so a caller may preset it.
int MetaInfo::getRawInfo(ANALYZE_INFO_ID id, NAVR_STRING_BUFFER_META* buffer) const {
  if (!buffer || !isAnalyzeInfoId(id))
    return NAVR_E_INVALID_PARAM;

  const NAVR_STRING_BUFFER_META& stored = id == ANALYZE_INFO_ID_URL_INFO ? m_url : m_content;
  if (stored.length == 0)
    return NAVR_E_NOT_FOUND;
  *buffer = stored;
  return NAVR_OK;
}

int MetaInfo::resetAll() {
  *this = {};
  return NAVR_OK;
}

}  // namespace QV::Infra
