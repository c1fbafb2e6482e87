// Spin locks of the thread library. The lock calls return its results.
#pragma once

#include <pthread.h>

#include "PLOVBaseMutex.h"

// Between threads.
class PLOVSpin : public PLOVBaseMutex {
 public:
  // Throws the thread library's error number, as an int.
  PLOVSpin() {
    initError = pthread_spin_init(&m_lock, PTHREAD_PROCESS_PRIVATE);
    if (initError != 0)
      throw int{initError};
  }
  ~PLOVSpin() override { pthread_spin_destroy(&m_lock); }

  int Lock() override { return pthread_spin_lock(&m_lock); }
  int Unlock() override { return pthread_spin_unlock(&m_lock); }
  int TryLock() override { return pthread_spin_trylock(&m_lock); }

 private:
  pthread_spinlock_t m_lock;
};

// Between processes, when it is constructed in memory that they share.
class PLOVSharedSpin {
 public:
  // Throws -1.
  PLOVSharedSpin() {
    if (!Init())
      throw -1;
  }
  ~PLOVSharedSpin() { Release(); }
  PLOVSharedSpin(const PLOVSharedSpin&) = delete;
  PLOVSharedSpin& operator=(const PLOVSharedSpin&) = delete;

  bool Init() { return pthread_spin_init(&m_lock, PTHREAD_PROCESS_SHARED) == 0; }
  void Release() { pthread_spin_destroy(&m_lock); }

  int Lock() { return pthread_spin_lock(&m_lock); }
  int Unlock() { return pthread_spin_unlock(&m_lock); }
  int TryLock() { return pthread_spin_trylock(&m_lock); }

 private:
  pthread_spinlock_t m_lock;
};
