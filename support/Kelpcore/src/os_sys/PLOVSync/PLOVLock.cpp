#include "PLOVLock.h"

static_assert(sizeof(PLOVLock) == 2 * sizeof(void*));
static_assert(sizeof(PLOVRLock) == sizeof(PLOVLock) && sizeof(PLOVWLock) == sizeof(PLOVLock));

namespace {

template <class Lock>
void release(Lock* held) {
  if (held)
    held->Unlock();
}

}  // namespace

PLOVLock::PLOVLock(PLOVBaseMutex& mutex)
    : result(mutex.Lock()), held(result == 0 ? &mutex : nullptr) {}

PLOVLock::~PLOVLock() {
  release(held);
}

PLOVTryLock::PLOVTryLock(PLOVBaseMutex& mutex)
    : result(mutex.TryLock()), held(result == 0 ? &mutex : nullptr) {}

PLOVTryLock::~PLOVTryLock() {
  release(held);
}

PLOVRLock::PLOVRLock(PLOVRWLock& lock)
    : result(lock.ReadLock()), held(result == 0 ? &lock : nullptr) {}

PLOVRLock::~PLOVRLock() {
  release(held);
}

PLOVWLock::PLOVWLock(PLOVRWLock& lock)
    : result(lock.WriteLock()), held(result == 0 ? &lock : nullptr) {}

PLOVWLock::~PLOVWLock() {
  release(held);
}
