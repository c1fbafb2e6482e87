#include "PLOVRWLock.h"

static_assert(sizeof(PLOVRWLock) == sizeof(pthread_rwlock_t));

PLOVRWLock::PLOVRWLock() {
  Init(false);
}

PLOVRWLock::~PLOVRWLock() {
  pthread_rwlock_destroy(&m_lock);
}

void PLOVRWLock::Init(bool shared) {
  pthread_rwlockattr_t attributes;
  pthread_rwlockattr_init(&attributes);
  pthread_rwlockattr_setpshared(&attributes,
                                shared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE);
  const int error = pthread_rwlock_init(&m_lock, &attributes);
  pthread_rwlockattr_destroy(&attributes);
  if (error != 0)
    throw int{error};
}
