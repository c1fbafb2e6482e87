#pragma once

#include <array>

#include "cs_rwmutex.h"

namespace QV::Infra {

// A reader/writer lock for what every request reads and a swap rarely writes. Readers of a single
// mutex would pass its cache line from core to core, which costs more than the rest of the
// framework's work on a request. So there are several: a reader takes the one that its thread maps
// to, and a writer takes them all. Either side is released by the thread that acquired it.
//
// The results are those of the cs_ functions.
class SlotLock {
 public:
  // After a failure, `destroy` is still due.
  int create();
  int destroy();

  int acquireShared() { return cs_acquireRWMutexShared(_stripeOfThisThread()); }
  int releaseShared() { return cs_releaseRWMutexShared(_stripeOfThisThread()); }
  int acquireExclusive() { return _forEachStripe(cs_acquireRWMutexExclusive); }
  int releaseExclusive() { return _forEachStripe(cs_releaseRWMutexExclusive); }

 private:
  // Thread identifiers are addresses, one stack apart. A prime spreads those evenly.
  static constexpr size_t kStripeCount = 17;

  CS_RWMUTEX* _stripeOfThisThread() const;
  int _forEachStripe(int (*operation)(CS_RWMUTEX*));

  std::array<CS_RWMUTEX*, kStripeCount> m_stripes = {};
};

}  // namespace QV::Infra
