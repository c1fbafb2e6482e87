// Condition variables. A wait releases the mutex and holds it again when it returns: 0 when woken,
// which may be without cause, PLOV_EVENT_TIMED_OUT, -1 when the clock cannot be read, or an error
// number of the thread library.
#pragma once

#include <pthread.h>

#include <climits>

#include "PLOVLock.h"
#include "PLOVMutex.h"

inline constexpr int PLOV_EVENT_TIMED_OUT = 1;

// Between threads.
class PLOVEvent {
 public:
  // Throws the thread library's error number, as an int.
  PLOVEvent();
  ~PLOVEvent() { pthread_cond_destroy(&m_condition); }
  PLOVEvent(const PLOVEvent&) = delete;
  PLOVEvent& operator=(const PLOVEvent&) = delete;

  // EINVAL unless `guard` holds a PLOVMutex.
  int Wait(PLOVLock& guard, unsigned long ms);
  int Signal() { return pthread_cond_signal(&m_condition); }
  int Broadcast() { return pthread_cond_broadcast(&m_condition); }

 private:
  pthread_cond_t m_condition;
};

// Between processes, when it is constructed in memory that they share.
class PLOVSharedEvent {
 public:
  static constexpr unsigned long kForever = ULONG_MAX;

  // Throws -1.
  PLOVSharedEvent();
  ~PLOVSharedEvent() { Release(); }
  PLOVSharedEvent(const PLOVSharedEvent&) = delete;
  PLOVSharedEvent& operator=(const PLOVSharedEvent&) = delete;

  bool Init(bool shared);
  void Release() { pthread_cond_destroy(&m_condition); }

  int Wait(PLOVSharedMutex& mutex, unsigned long ms);
  int Signal() { return pthread_cond_signal(&m_condition); }
  int Broadcast() { return pthread_cond_broadcast(&m_condition); }

 private:
  pthread_cond_t m_condition;
};
