// Deadlines, in the time of day.
#pragma once

#include <sys/time.h>

#include <cstdint>

namespace QV::Infra {

// Exact for every time-out that the options accept.
inline void getExpireTime(timeval* deadline, uint32_t milliseconds) {
  constexpr uint32_t kMicrosecondsPerSecond = 1'000'000;
  gettimeofday(deadline, nullptr);
  const uint32_t microseconds = milliseconds * 1'000 + deadline->tv_usec;
  deadline->tv_sec += microseconds / kMicrosecondsPerSecond;
  deadline->tv_usec = microseconds % kMicrosecondsPerSecond;
}

inline bool isTimeout(timeval deadline) {
  timeval now;
  gettimeofday(&now, nullptr);
  return !timercmp(&now, &deadline, <);
}

}  // namespace QV::Infra
