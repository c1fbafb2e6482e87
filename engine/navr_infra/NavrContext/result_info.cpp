#include "result_info.h"

namespace QV::Infra {

int resetResultInfo(RESULT_INFO* result) {
  if (!result)
    return NAVR_E_INVALID_PARAM;

  const uint32_t resultCode = result->resultCode;
  *result = kUnknownResult;
  result->resultCode = resultCode;
  return NAVR_OK;
}

}  // namespace QV::Infra
