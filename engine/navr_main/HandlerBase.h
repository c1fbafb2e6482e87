#pragma once

#include "IResourceHandler.h"
#include "navr_codes.h"

namespace QV::App {

// The results of a resource handler.
enum : int {
  HANDLER_OK = NAVR_OK,
  HANDLER_FAILED = 0,
  HANDLER_E_INVALID_PARAM = -1,
  HANDLER_E_ALREADY_LOADED = -2,
  HANDLER_E_NO_MEMORY = -5,
  HANDLER_E_LOAD = -7,
  HANDLER_E_INVALID_PATTERN = -8,
};

// What all resource handlers share. Unless it says otherwise, a handler has no sub-resources.
class HandlerBase : public Infra::IResourceHandler {
 public:
  int init(NAVR_LOG_DEVICE* log, Infra::ResourceHandlerFactory createResourceHandler) override;
  int release() override;
  int registerSubResource(Infra::IResourceManager* manager) override;
  int unregisterSubResource(Infra::IResourceManager* manager) override;

 protected:
  NAVR_LOG_DEVICE* m_log = nullptr;
  Infra::ResourceHandlerFactory m_createResourceHandler = nullptr;
};

}  // namespace QV::App
