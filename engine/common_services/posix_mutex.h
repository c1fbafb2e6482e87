// Initialises a POSIX mutex with its attributes.
#pragma once

#include <pthread.h>

#include "owners.h"

namespace cs {

inline bool initPosixMutex(pthread_mutex_t* mutex, int type, int sharing) {
  pthread_mutexattr_t attributes;
  if (pthread_mutexattr_init(&attributes) != 0)
    return false;
  // Destroys the attributes on every return from here; an initialised mutex no longer depends on
  // them.
  const primitives::Owner<pthread_mutexattr_t, pthread_mutexattr_destroy> owner(&attributes);
  // The mutex is initialised last, so a refused type or sharing leaves it untouched.
  return pthread_mutexattr_settype(&attributes, type) == 0 &&
         pthread_mutexattr_setpshared(&attributes, sharing) == 0 &&
         pthread_mutex_init(mutex, &attributes) == 0;
}

}  // namespace cs
