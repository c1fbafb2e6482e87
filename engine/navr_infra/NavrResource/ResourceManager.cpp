/*
 * Lends out resources by number, while letting a handler be replaced at runtime. Each number has a
 * slot with a handler and a reader/writer lock. `getResourceByID` returns with the shared lock
 * still held and `releaseResource` drops it, so the two must be paired, on one thread.
 * `setResourceHandlerByID` takes the exclusive lock, and so waits until the borrowers of that
 * number are done. `init` creates the locks and must succeed before the other calls.
 */
#include "ResourceManager.h"

#include <utility>

#include "cs_result.h"
#include "navr_log.h"

namespace QV::Infra {
namespace {

// Guards the array index in `_slot`, which does no check of its own: a number of 0 would wrap
// round to 4294967295. Public methods test the number before they touch a slot.
bool isResourceId(uint32_t id) {
  return id >= RESOURCE_ID_OPTIONS && id <= RESOURCE_ID_DOMCAT;
}

}  // namespace

ResourceManager::~ResourceManager() {
  _destroyMutexes();
}

int ResourceManager::init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) {
  // The instance is only checked here, not kept.
  if (!instanceInfo)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM,
                     "Failed to initialize resource manager, pInstanceInfo = NULL");

  m_log = log;
  // A failure may leave some locks created; the destructor destroys those.
  if (_createMutexes() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to create R/W mutexes");
  return NAVR_OK;
}

int ResourceManager::release() {
  // The object must come from `new` and must not be touched after this call.
  delete this;
  return NAVR_OK;
}

IResource* ResourceManager::getResourceByID(uint32_t id) {
  if (!isResourceId(id))
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_WARNING, nullptr, "Invalid resource #%u", id);
  // From here on, each way out without a resource has to drop the lock, since the caller then has
  // nothing to pass to `releaseResource`.
  if (const int rc = _lockResourceShared(id); rc < NAVR_OK)
    return NAVR_FAIL(m_log, nullptr,
                     "Failed to get resource lock for resource #%u, error code = %d", id, rc);

  IResourceHandler* handler = _slot(id).handler;
  IResource* resource = handler ? handler->getResource() : nullptr;
  // An empty slot and a handler that has loaded nothing both end here, and give null without a log
  // entry.
  if (!resource)
    _unlockResourceShared(id);
  return resource;
}

int ResourceManager::releaseResource(IResource* resource) {
  if (!resource)
    return NAVR_E_INVALID_PARAM;

  // The number is read while the shared lock is still held. After the unlock, a swap could retire
  // the handler and its resource.
  const uint32_t id = resource->getResourceID();
  if (!isResourceId(id))
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_WARNING, NAVR_E_INVALID_PARAM, "Invalid resource #%u",
                        id);
  if (const int rc = _unlockResourceShared(id); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release resource lock for resource #%u, error code = %d", id, rc);
  return NAVR_OK;
}

int ResourceManager::setResourceHandlerByID(uint32_t id, IResourceHandler* handler,
                                            IResourceHandler** previous) {
  if (!isResourceId(id))
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_WARNING, NAVR_E_INVALID_PARAM, "Invalid resource #%u",
                        id);
  // A thread that still borrows this resource can't get past here, as the writer needs the very
  // stripe that the thread holds.
  if (_lockResourceExclusive(id) < NAVR_OK)
    return NAVR_E_LOCK;

  const int rc = _swapHandler(id, handler, previous);
  _unlockResourceExclusive(id);
  return rc;
}

int ResourceManager::_swapHandler(uint32_t id, IResourceHandler* handler,
                                  IResourceHandler** previous) {
  NAVR_STEP_OF("setResourceHandlerByID");
  // A null `handler` empties the slot. The outgoing handler is not deleted here but handed back
  // through `previous`.
  IResourceHandler* outgoing = std::exchange(_slot(id).handler, handler);
  // Both callbacks run under this slot's exclusive lock, so they must not ask the manager for the
  // same number.
  if (const int rc = outgoing ? outgoing->unregisterSubResource(this) : NAVR_OK; rc != NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_FAILED,
                     "Failed to unregister sub resources for resource #%u, error code = %d.", id,
                     rc);
  if (const int rc = handler ? handler->registerSubResource(this) : NAVR_OK; rc != NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_FAILED,
                     "Failed to register sub resources for resource #%u, error code = %d.", id, rc);

  if (previous)
    *previous = outgoing;
  return NAVR_OK;
}

int ResourceManager::_lockResourceShared(uint32_t id) {
  if (const int rc = _slot(id).lock.acquireShared(); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK, "Failed to do read lock for resource #%u, error code = %d",
                     id, rc);
  return NAVR_OK;
}

int ResourceManager::_unlockResourceShared(uint32_t id) {
  if (const int rc = _slot(id).lock.releaseShared(); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to unlock read lock for resource #%u, error code = %d", id, rc);
  return NAVR_OK;
}

int ResourceManager::_lockResourceExclusive(uint32_t id) {
  if (const int rc = _slot(id).lock.acquireExclusive(); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to do write lock for resource #%u, error code = %d", id, rc);
  return NAVR_OK;
}

int ResourceManager::_unlockResourceExclusive(uint32_t id) {
  if (const int rc = _slot(id).lock.releaseExclusive(); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to unlock write lock for resource #%u, error code = %d", id, rc);
  return NAVR_OK;
}

int ResourceManager::_createMutexes() {
  for (Slot& slot : m_slots) {
    if (const int rc = slot.lock.create(); rc != CS_OK)
      return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to create R/W mutex, error code = %d",
                       rc);
  }
  return NAVR_OK;
}

void ResourceManager::_destroyMutexes() {
  for (Slot& slot : m_slots) {
    // One failure is logged and the loop goes on, so that the remaining locks are still destroyed.
    if (const int rc = slot.lock.destroy(); rc != CS_OK)
      NAVR_ERROR(m_log, "Failed to destroy R/W mutex, error code = %d", rc);
  }
}

}  // namespace QV::Infra
