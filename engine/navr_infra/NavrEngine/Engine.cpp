/*
 * Keeps the list of instances behind a reader/writer lock and turns lock and list failures into
 * NAVR codes. Inserting and removing take the lock exclusively, and the test for emptiness shares
 * it. init creates the lock before the list, and the lock helpers refuse to work without a list,
 * so calls made before a successful init fail cleanly. The list's own exceptions are caught while
 * the lock is held, so that the unlock still follows.
 */
#include "Engine.h"

#include "allocate_list.h"
#include "cs_result.h"
#include "navr_log.h"

namespace QV::Infra {
namespace {

// Handed to allocateList as a template argument, which lets that shared code log in words that
// name this list.
struct InstanceListMessages {
  static constexpr char kOutOfMemory[] =
      "Fail to allocate Instance list in Engine due to out of Memory Exception. %s";
  static constexpr char kListArray[] =
      "Fail to allocate Instance list in Engine due to ListArrayException. %s";
  static constexpr char kException[] =
      "Fail to allocate Instance list in Engine due to Exception. %s";
  static constexpr char kBadAlloc[] =
      "Fail to allocate Instance list in Engine due to failed to allocate memory for ListArray.";
  static constexpr char kUnexpected[] =
      "Fail to allocate Instance list in Engine due to unexpected exception.";
};

}  // namespace

// Also runs for an engine whose init failed or was never called, which is why _destroyMutexes
// accepts a null lock.
Engine::~Engine() {
  if (const int rc = _destroyMutexes(); rc < NAVR_OK)
    NAVR_ERROR(m_log, "Failed to destroy lock. errno: %d", rc);
}

// If the list cannot be allocated, the lock already created is left for the destructor, and the
// code from allocateList is passed on unchanged.
int Engine::init(NAVR_LOG_DEVICE* log) {
  m_log = log;
  NAVR_PROGRESS(m_log, "Start to Initialize Engine Object");
  if (const int rc = _createMutexes(); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to create lock. errno: %d", rc);
  if (const int rc = allocateList<InstanceListMessages>(m_pInstanceList, kMaxInstances, m_log);
      rc < NAVR_OK)
    return rc;

  NAVR_PROGRESS(m_log, "Finish to Initialize Engine Object");
  return NAVR_OK;
}

// Requires an engine created with `new`; the pointer must not be used afterwards.
int Engine::release() {
  delete this;
  return NAVR_OK;
}

// On success `*id` holds the list position that removeFromInstanceList expects later. If push_back
// throws, `*id` keeps its old value. Both pointers are checked before locking, so those early
// returns have no lock to give back.
int Engine::insertToInstanceList(IInstance* instance, int* id) {
  if (!instance)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Failed to insert to instance list. pInstance is NULL");
  if (!id)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Failed to insert to instance list. pi32ListID is NULL");
  if (_lockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to get write lock before inserting in instance list");

  // A failure inside the try block is kept here instead of being returned at once, since returning
  // would skip the unlock and block later users of the list.
  int result = NAVR_OK;
  try {
    *id = m_pInstanceList->push_back(instance);
    NAVR_DETAIL(m_log, "Instance %d is inserted into instance list, %d instances remain", *id,
                m_pInstanceList->size());
  } catch (const Utility::ListArrayException& e) {
    result = NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                       "Fail to insert instance to instance list due to ListArrayException: %s",
                       e.getErrorMessage());
  } catch (const Utility::Exception& e) {
    result = NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                       "Fail to insert instance to instance list due to Exception %s",
                       e.getErrorMessage());
  }

  // A failed unlock takes precedence over `result`. NAVR_E_UNLOCK therefore does not mean that the
  // insertion failed; the instance may be in the list and `*id` set.
  if (_unlockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release write lock after inserting in instance list");
  return result;
}

int Engine::removeFromInstanceList(int id) {
  if (_lockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to get write lock before removing from instance list");

  int result = NAVR_OK;
  try {
    // If this check throws, recycle is not reached, and the error is returned once the lock has
    // been released.
    m_pInstanceList->requireElement(id);
    m_pInstanceList->recycle(id);
    NAVR_DETAIL(m_log, "Instance %d is removed from instance list, %d instances remain", id,
                m_pInstanceList->size());
  } catch (const Utility::ListArrayException& e) {
    result = NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                       "Fail to remove instance from instance list due to ListArrayException. %s",
                       e.getErrorMessage());
  } catch (const Utility::Exception& e) {
    result = NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                       "Fail to remove instance from instance list due to  Exception. %s",
                       e.getErrorMessage());
  }

  // As with insertion, NAVR_E_UNLOCK hides `result`, and the entry may already be gone.
  if (_unlockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release write lock after removing from instance list");
  return result;
}

// The answer holds only for the moment of the check, as another thread may insert or remove an
// instance once the shared lock is released. `isEmpty` becomes 1 or 0, and is left unwritten if
// the lock could not be taken.
int Engine::isEmptyInstanceList(int& isEmpty) {
  if (_lockResourceShared() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK, "Failed to get read lock before checking instance list");
  isEmpty = m_pInstanceList->size() == 0;
  if (_unlockResourceShared() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release read lock after checking instance list");
  return NAVR_OK;
}

int Engine::_createMutexes() {
  if (const int rc = cs_createRWMutex(nullptr, 0, &m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                     "Failed to create R/W mutex for m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

// A lock that was never created counts as destroyed.
int Engine::_destroyMutexes() {
  if (const int rc = m_listLock ? cs_destroyRWMutex(&m_listLock) : CS_OK; rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_DESTROY_FAILED,
                     "Failed to destroy R/W mutex for m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

// A missing list gives an error without a record from here; isEmptyInstanceList logs it and
// reports NAVR_E_LOCK. After any failure the lock is not held, so the caller must not unlock.
int Engine::_lockResourceShared() {
  if (!m_pInstanceList)
    return NAVR_E_INVALID_PARAM;
  if (const int rc = cs_acquireRWMutexShared(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to do read lock on m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

// Call only after _lockResourceShared has succeeded; a shared hold must be released as shared, not
// as exclusive.
int Engine::_unlockResourceShared() {
  if (const int rc = cs_releaseRWMutexShared(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to unlock read lock on m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

// Waits out readers as well as other writers. A missing list is refused in the same way as for the
// shared lock.
int Engine::_lockResourceExclusive() {
  if (!m_pInstanceList)
    return NAVR_E_INVALID_PARAM;
  if (const int rc = cs_acquireRWMutexExclusive(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to do write lock on m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

// Call only after _lockResourceExclusive has succeeded, from the same thread.
int Engine::_unlockResourceExclusive() {
  if (const int rc = cs_releaseRWMutexExclusive(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to unlock write lock on m_pInstanceList, error code = %d", rc);
  return NAVR_OK;
}

}  // namespace QV::Infra
