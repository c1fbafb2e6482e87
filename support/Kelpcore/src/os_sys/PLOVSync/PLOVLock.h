// Guards that hold a lock for the length of a scope. `result` is that of the lock call; when it is
// not 0 the guard holds nothing. libzelldap relies on the layouts, and calls the constructors and
// destructors, so those are not inline.
#pragma once

#include "PLOVBaseMutex.h"
#include "PLOVRWLock.h"

struct PLOVLock {
  explicit PLOVLock(PLOVBaseMutex& mutex);
  ~PLOVLock();
  PLOVLock(const PLOVLock&) = delete;

  const int result;
  PLOVBaseMutex* const held;
};

struct PLOVTryLock {
  explicit PLOVTryLock(PLOVBaseMutex& mutex);
  ~PLOVTryLock();
  PLOVTryLock(const PLOVTryLock&) = delete;

  const int result;
  PLOVBaseMutex* const held;
};

struct PLOVRLock {
  explicit PLOVRLock(PLOVRWLock& lock);
  ~PLOVRLock();
  PLOVRLock(const PLOVRLock&) = delete;

  const int result;
  PLOVRWLock* const held;
};

struct PLOVWLock {
  explicit PLOVWLock(PLOVRWLock& lock);
  ~PLOVWLock();
  PLOVWLock(const PLOVWLock&) = delete;

  const int result;
  PLOVRWLock* const held;
};
