#pragma once

#include "IDataReader.h"
#include "IResource.h"
#include "navr_log_device.h"

namespace QV::Infra {

class IResourceHandler;
class IResourceManager;
struct _tagRESOURCE_FACTORY_FUNC_INFO;
using RESOURCE_FACTORY_FUNC_INFO = _tagRESOURCE_FACTORY_FUNC_INFO;

using ResourceHandlerFactory = int (*)(NAVR_LOG_DEVICE* log, uint32_t resourceId,
                                       RESOURCE_FACTORY_FUNC_INFO* info, uint32_t infoSize,
                                       IResourceHandler** handler);

// Names the factory with which a handler makes its sub-handlers; null for the usual one.
struct _tagRESOURCE_FACTORY_FUNC_INFO {
  ResourceHandlerFactory createResourceHandler;
};

// Loads one resource, once, and owns it.
class IResourceHandler {
 public:
  virtual ~IResourceHandler() = default;
  virtual int init(NAVR_LOG_DEVICE* log, ResourceHandlerFactory createResourceHandler) = 0;
  virtual int release() = 0;

  // Null until a load has succeeded.
  virtual IResource* getResource() = 0;
  virtual int loadResource(IDataReader* reader) = 0;

  // Fill and empty the manager's slots for the resources that come with this one.
  virtual int registerSubResource(IResourceManager* manager) = 0;
  virtual int unregisterSubResource(IResourceManager* manager) = 0;
};

}  // namespace QV::Infra
