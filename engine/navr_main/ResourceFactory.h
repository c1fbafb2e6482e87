#pragma once

#include "IResourceHandler.h"

namespace QV::App {

// An empty handler for a resource number. `info` may be null.
int createResourceHandler(NAVR_LOG_DEVICE* log, uint32_t resourceId,
                          Infra::RESOURCE_FACTORY_FUNC_INFO* info, uint32_t infoSize,
                          Infra::IResourceHandler** handler);

}  // namespace QV::App
