#pragma once

#include "IResourceManager.h"

namespace QV::App {

int createResourceManager(NAVR_LOG_DEVICE* log,
                          const Infra::NAVR_RESOURCE_MANAGER_CREATE_PARAM* param,
                          uint32_t paramSize, Infra::IResourceManager** manager);

}  // namespace QV::App
