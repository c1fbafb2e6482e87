#pragma once

#include "IInstance.h"

namespace QV::App {

// The instance has neither a pattern nor a converter yet.
int createInstance(NAVR_LOG_DEVICE* log, const Infra::NAVR_INSTANCE_CREATE_PARAM* param,
                   uint32_t paramSize, Infra::IInstance** instance);

}  // namespace QV::App
