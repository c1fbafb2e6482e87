#pragma once

#include "Option.h"

namespace QV::Infra {

// An instance's options. Each follows the engine's value until it is first set here.
class InstanceOption final : public Option {
 public:
  // `engineOption` must outlive this object. Until this call, reading gives NAVR_E_NOT_CREATED.
  int useEngineOption(const IOption* engineOption);

 private:
  int _set(Field field, uint32_t value) override;
  const std::atomic<uint32_t>* _source(Field field) const override { return m_sources[field]; }

  std::atomic<const std::atomic<uint32_t>*> m_sources[kFieldCount] = {};
};

}  // namespace QV::Infra
