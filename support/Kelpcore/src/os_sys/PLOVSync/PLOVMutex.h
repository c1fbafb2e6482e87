// Mutexes of the thread library. The lock calls return its results.
#pragma once

#include <pthread.h>

#include "PLOVBaseMutex.h"

// Between threads. libzelldap relies on the layout.
class PLOVMutex : public PLOVBaseMutex {
 public:
  // Throws the thread library's error number, as an int.
  explicit PLOVMutex(bool recursive);
  ~PLOVMutex() override;

  int Lock() override;
  int Unlock() override;
  int TryLock() override;

 private:
  friend class PLOVEvent;

  pthread_mutex_t m_mutex;
};

// Between processes, when it is constructed in memory that they share.
class PLOVSharedMutex {
 public:
  // Throws -1.
  explicit PLOVSharedMutex(bool recursive);
  ~PLOVSharedMutex() { Release(); }
  PLOVSharedMutex(const PLOVSharedMutex&) = delete;
  PLOVSharedMutex& operator=(const PLOVSharedMutex&) = delete;

  bool Init(bool recursive);
  void Release() { pthread_mutex_destroy(&m_mutex); }

  int Lock() { return pthread_mutex_lock(&m_mutex); }
  int Unlock() { return pthread_mutex_unlock(&m_mutex); }
  int TryLock() { return pthread_mutex_trylock(&m_mutex); }

 private:
  friend class PLOVSharedEvent;

  pthread_mutex_t m_mutex;
};
