/*
 * Wraps a pthread mutex in a record from the caller's pool. Creation allocates the record,
 * initialises the mutex inside it and only then hands it over. Locking and unlocking report a null
 * handle and a pthread error alike, as CS_E_FAILED.
 */
#include "cs_mutex.h"

#include <pthread.h>

#include "pool_object.h"

struct _tagCS_MUTEX : cs::PoolObject {
  pthread_mutex_t mutex = {};
};

namespace {

bool initialise(pthread_mutex_t* mutex, int type) {
  pthread_mutexattr_t attributes;
  if (pthread_mutexattr_init(&attributes) != 0)
    return false;
  // The attributes matter only while the mutex is initialised, so they can be destroyed on every
  // return.
  const primitives::Owner<pthread_mutexattr_t, pthread_mutexattr_destroy> owner(&attributes);
  return pthread_mutexattr_settype(&attributes, type) == 0 &&
         pthread_mutex_init(mutex, &attributes) == 0;
}

}  // namespace

int cs_createMutex(CS_POOL* pool, uint32_t flags, CS_MUTEX** mutex) {
  if (!mutex)
    return CS_E_FAILED;
  auto created = cs::create<CS_MUTEX>(pool);
  if (!created)
    return CS_E_NO_MEMORY;

  const int type = flags & CS_MUTEX_RECURSIVE ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_DEFAULT;
  // On failure `created` still owns the record and frees it.
  if (!initialise(&created->mutex, type))
    return CS_E_FAILED;
  *mutex = created.release();
  return CS_OK;
}

int cs_lockMutex(CS_MUTEX* mutex) {
  return mutex && pthread_mutex_lock(&mutex->mutex) == 0 ? CS_OK : CS_E_FAILED;
}

int cs_unlockMutex(CS_MUTEX* mutex) {
  return mutex && pthread_mutex_unlock(&mutex->mutex) == 0 ? CS_OK : CS_E_FAILED;
}

int cs_destroyMutex(CS_MUTEX** mutex) {
  if (!mutex || !*mutex || pthread_mutex_destroy(&(*mutex)->mutex) != 0)
    return CS_E_FAILED;
  return cs::destroy(mutex);
}
