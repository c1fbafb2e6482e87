/*
 * Declares the table of resource handlers, one locked slot per resource number, behind the
 * `IResourceManager` interface.
 */
#pragma once

#include <array>

#include "IResourceManager.h"
#include "SlotLock.h"

namespace QV::Infra {

class ResourceManager final : public IResourceManager {
 public:
  ~ResourceManager() override;

  int init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) override;
  int release() override;
  // A non-null result carries a shared lock, which the caller returns through `releaseResource`.
  IResource* getResourceByID(uint32_t id) override;
  int setResourceHandlerByID(uint32_t id, IResourceHandler* handler,
                             IResourceHandler** previous) override;
  int releaseResource(IResource* resource) override;

 private:
  struct Slot {
    // Borrowed: the manager does not delete it, so it must outlive its stay in the slot.
    IResourceHandler* handler = nullptr;
    SlotLock lock;
  };

  // These take a valid resource number.
  Slot& _slot(uint32_t id) { return m_slots[id - 1]; }
  int _swapHandler(uint32_t id, IResourceHandler* handler, IResourceHandler** previous);
  int _lockResourceShared(uint32_t id);
  int _unlockResourceShared(uint32_t id);
  int _lockResourceExclusive(uint32_t id);
  int _unlockResourceExclusive(uint32_t id);

  int _createMutexes();
  void _destroyMutexes();

  NAVR_LOG_DEVICE* m_log = nullptr;
  // Numbers start at 1 and index 0 holds number 1, so the highest number, RESOURCE_ID_DOMCAT,
  // takes the last slot.
  std::array<Slot, RESOURCE_ID_DOMCAT> m_slots;
};

}  // namespace QV::Infra
