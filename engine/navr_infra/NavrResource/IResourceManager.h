#pragma once

#include "IResourceHandler.h"

namespace QV::Infra {

class IInstanceInfo;

// An instance's slots, one for each resource number. A slot borrows a handler and has a
// reader/writer lock. The lock of RESOURCE_ID_PATTERN is taken before any other, and no thread
// holds two of the others.
class IResourceManager {
 public:
  virtual ~IResourceManager() = default;
  virtual int init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) = 0;
  virtual int release() = 0;

  // The resource, with its slot held shared until this thread calls `releaseResource`; or null,
  // and nothing held.
  virtual IResource* getResourceByID(uint32_t id) = 0;

  // Waits for the slot's users, then swaps the handlers and their sub-resources. A null `handler`
  // empties the slot. `previous` may be null, and is written only on success. After NAVR_FAILED
  // the slot holds the new handler, but not all of its sub-resources are in place.
  virtual int setResourceHandlerByID(uint32_t id, IResourceHandler* handler,
                                     IResourceHandler** previous) = 0;

  virtual int releaseResource(IResource* resource) = 0;
};

struct _tagNAVR_RESOURCE_MANAGER_CREATE_PARAM {
  IInstanceInfo* instanceInfo;
};
using NAVR_RESOURCE_MANAGER_CREATE_PARAM = _tagNAVR_RESOURCE_MANAGER_CREATE_PARAM;

using ResourceManagerFactory = int (*)(NAVR_LOG_DEVICE* log,
                                       const NAVR_RESOURCE_MANAGER_CREATE_PARAM* param,
                                       uint32_t paramSize, IResourceManager** manager);

}  // namespace QV::Infra
