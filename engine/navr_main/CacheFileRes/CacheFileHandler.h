#pragma once

#include "HandlerBase.h"

namespace QV::App {

// Holds the place of RESOURCE_ID_CACHE. The engine keeps no cache, so there is nothing to load.
class CacheFileHandler final : public HandlerBase {
 public:
  Infra::IResource* getResource() override { return nullptr; }
  int loadResource(Infra::IDataReader*) override { return HANDLER_OK; }
  int registerSubResource(Infra::IResourceManager*) override { return HANDLER_OK; }
  int unregisterSubResource(Infra::IResourceManager*) override { return HANDLER_OK; }
};

}  // namespace QV::App
