#include "cs_mutex.h"

#include <pthread.h>

#include "pool_object.h"
#include "posix_mutex.h"

struct _tagCS_MUTEX : cs::PoolObject {
  pthread_mutex_t mutex = {};
};

int cs_createMutex(CS_POOL* pool, uint32_t flags, CS_MUTEX** mutex) {
  if (!mutex)
    return CS_E_FAILED;
  auto created = cs::create<CS_MUTEX>(pool);
  if (!created)
    return CS_E_NO_MEMORY;

  const int type = flags & CS_MUTEX_RECURSIVE ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_DEFAULT;
  if (!cs::initPosixMutex(&created->mutex, type, PTHREAD_PROCESS_PRIVATE))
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
