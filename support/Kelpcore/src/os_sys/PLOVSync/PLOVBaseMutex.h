#pragma once

#include <cerrno>

// Any lock that a PLOVLock can hold. The calls return 0 on success. libzelldap relies on the order
// of the virtual functions.
class PLOVBaseMutex {
 public:
  PLOVBaseMutex() = default;
  virtual ~PLOVBaseMutex() = default;
  PLOVBaseMutex(const PLOVBaseMutex&) = delete;
  PLOVBaseMutex& operator=(const PLOVBaseMutex&) = delete;

  virtual int Lock() = 0;
  virtual int Unlock() = 0;
  virtual int TryLock() { return ENOSYS; }

  // 0 once the lock is usable.
  int initError = -1;
};

// For code that takes a lock where none is needed.
class PLOVNoopMutex : public PLOVBaseMutex {
 public:
  PLOVNoopMutex() { initError = 0; }

  int Lock() override { return 0; }
  int Unlock() override { return 0; }
  int TryLock() override { return 0; }
};
