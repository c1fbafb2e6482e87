#include "PLOVEvent.h"

#include <ctime>

namespace {

// Deadlines are on the monotonic clock, so that setting the time of day does not move them.
int initCondition(pthread_cond_t& condition, bool shared) {
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_condattr_setpshared(&attributes,
                              shared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE);
  const int error = pthread_cond_init(&condition, &attributes);
  pthread_condattr_destroy(&attributes);
  return error;
}

int waitFor(pthread_cond_t& condition, pthread_mutex_t& mutex, unsigned long ms) {
  constexpr long kNanosPerSecond = 1'000'000'000;

  timespec deadline;
  if (clock_gettime(CLOCK_MONOTONIC, &deadline) != 0)
    return -1;
  const long nanos = deadline.tv_nsec + static_cast<long>(ms % 1000) * 1'000'000;
  deadline.tv_sec += static_cast<time_t>(ms / 1000) + nanos / kNanosPerSecond;
  deadline.tv_nsec = nanos % kNanosPerSecond;

  const int error = pthread_cond_timedwait(&condition, &mutex, &deadline);
  return error == ETIMEDOUT ? PLOV_EVENT_TIMED_OUT : error;
}

}  // namespace

PLOVEvent::PLOVEvent() {
  if (const int error = initCondition(m_condition, false))
    throw int{error};
}

int PLOVEvent::Wait(PLOVLock& guard, unsigned long ms) {
  auto* mutex = dynamic_cast<PLOVMutex*>(guard.held);
  return mutex ? waitFor(m_condition, mutex->m_mutex, ms) : EINVAL;
}

PLOVSharedEvent::PLOVSharedEvent() {
  if (!Init(true))
    throw -1;
}

bool PLOVSharedEvent::Init(bool shared) {
  return initCondition(m_condition, shared) == 0;
}

int PLOVSharedEvent::Wait(PLOVSharedMutex& mutex, unsigned long ms) {
  if (ms == kForever)
    return pthread_cond_wait(&m_condition, &mutex.m_mutex);
  return waitFor(m_condition, mutex.m_mutex, ms);
}
