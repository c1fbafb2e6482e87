#pragma once

#include <cstdint>

#include "navreng.h"

namespace QV::Infra {

// A view of one of a context's buffers. A NUL follows the data.
struct NAVR_STRING_BUFFER_META {
  char* data;
  uint32_t length;
  uint32_t size;
};

struct UrlPart {
  const char* data;
  uint32_t length;
  uint32_t reserved;
};

enum HostType : int32_t {
  HOST_TYPE_PRIVATE = -1,
  HOST_TYPE_NAME = 0,
  HOST_TYPE_IPV4 = 1,
  HOST_TYPE_IPV6 = 2,
};

// The normalised URL. Its parts are empty if there is none, or if the host is a private address.
struct _tagURL_INFO {
  uint32_t reserved[15];
  UrlPart url;
  UrlPart host;
  UrlPart port;
  UrlPart path;
  UrlPart query;
  HostType hostType;
};
using URL_INFO = _tagURL_INFO;
static_assert(sizeof(void*) != 4 || sizeof(URL_INFO) == 124);

// What the agents are told about a request. It owns none of the text.
class MetaInfo {
 public:
  // NAVR_E_NOT_CREATED for an empty buffer.
  int setRawInfo(ANALYZE_INFO_ID id, const NAVR_STRING_BUFFER_META& buffer);

  // NAVR_E_NOT_FOUND if the request has no such part.
  int getRawInfo(ANALYZE_INFO_ID id, NAVR_STRING_BUFFER_META* buffer) const;

  URL_INFO* getURLInfo() { return &m_urlInfo; }
  const URL_INFO* getURLInfo() const { return &m_urlInfo; }

  int resetAll();

 private:
  NAVR_STRING_BUFFER_META m_url = {};
  NAVR_STRING_BUFFER_META m_content = {};
  URL_INFO m_urlInfo = {};
};

constexpr bool isAnalyzeInfoId(ANALYZE_INFO_ID id) {
  return id == ANALYZE_INFO_ID_URL_INFO || id == ANALYZE_INFO_ID_PAGE_CONTENT_INFO;
}

}  // namespace QV::Infra
