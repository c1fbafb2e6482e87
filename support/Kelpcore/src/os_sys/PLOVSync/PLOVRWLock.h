#pragma once

#include <pthread.h>

// The thread library's reader/writer lock, with its results. The constructor and Init throw its
// error number, as an int. libzelldap relies on the layout.
class PLOVRWLock {
 public:
  PLOVRWLock();
  ~PLOVRWLock();
  PLOVRWLock(const PLOVRWLock&) = delete;
  PLOVRWLock& operator=(const PLOVRWLock&) = delete;

  // With `shared`, the lock works between the processes that share its memory.
  void Init(bool shared);

  int ReadLock() { return pthread_rwlock_rdlock(&m_lock); }
  int WriteLock() { return pthread_rwlock_wrlock(&m_lock); }
  int Unlock() { return pthread_rwlock_unlock(&m_lock); }

 private:
  pthread_rwlock_t m_lock;
};
