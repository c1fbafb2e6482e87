#pragma once

#include "navreng.h"

namespace QV::Infra {

using _tagENCODING_CONV_INFO = NAVR_ENCODING_CONV_INFO;
using ENCODING_CONV_INFO = _tagENCODING_CONV_INFO;
static_assert(sizeof(void*) != 4 || sizeof(ENCODING_CONV_INFO) == 8);

// An instance's copy of the host's charset converter.
class EncodingConverter {
 public:
  virtual ~EncodingConverter() = default;

  // Null until a convert function has been set.
  const ENCODING_CONV_INFO* get() const { return m_info.convert ? &m_info : nullptr; }
  void set(const ENCODING_CONV_INFO& info) { m_info = info; }

 private:
  ENCODING_CONV_INFO m_info = {};
};

}  // namespace QV::Infra
