#include "PLOVMutex.h"

static_assert(sizeof(PLOVMutex) == 2 * sizeof(void*) + sizeof(pthread_mutex_t));

namespace {

int initMutex(pthread_mutex_t& mutex, bool recursive, int sharing) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, sharing);
  pthread_mutexattr_settype(&attributes,
                            recursive ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_ADAPTIVE_NP);
  const int error = pthread_mutex_init(&mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
  return error;
}

}  // namespace

PLOVMutex::PLOVMutex(bool recursive) {
  initError = initMutex(m_mutex, recursive, PTHREAD_PROCESS_PRIVATE);
  if (initError != 0)
    throw int{initError};
}

PLOVMutex::~PLOVMutex() {
  pthread_mutex_destroy(&m_mutex);
}

int PLOVMutex::Lock() {
  return pthread_mutex_lock(&m_mutex);
}

int PLOVMutex::Unlock() {
  return pthread_mutex_unlock(&m_mutex);
}

int PLOVMutex::TryLock() {
  return pthread_mutex_trylock(&m_mutex);
}

PLOVSharedMutex::PLOVSharedMutex(bool recursive) {
  if (!Init(recursive))
    throw -1;
}

bool PLOVSharedMutex::Init(bool recursive) {
  return initMutex(m_mutex, recursive, PTHREAD_PROCESS_SHARED) == 0;
}
