#include "InstanceOption.h"

#include "navreng.h"

namespace QV::Infra {

int InstanceOption::useEngineOption(const IOption* engineOption) {
  if (!engineOption)
    return NAVR_E_INVALID_PARAM;

  const std::atomic<uint32_t>* engineValues = engineOption->getOptionDataPtr();
  for (int field = 0; field < kFieldCount; ++field)
    m_sources[field] = &engineValues[field];
  return NAVR_OK;
}

int InstanceOption::_set(Field field, uint32_t value) {
  if (const int rc = Option::_set(field, value); rc < NAVR_OK)
    return rc;

  m_sources[field] = &getOptionDataPtr()[field];
  return NAVR_OK;
}

}  // namespace QV::Infra
