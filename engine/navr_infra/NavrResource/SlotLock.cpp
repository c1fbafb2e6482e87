#include "SlotLock.h"

#include <pthread.h>

#include "cs_result.h"

namespace QV::Infra {

int SlotLock::create() {
  for (CS_RWMUTEX*& stripe : m_stripes) {
    if (const int rc = cs_createRWMutex(nullptr, 0, &stripe); rc != CS_OK)
      return rc;
  }
  return CS_OK;
}

int SlotLock::destroy() {
  int result = CS_OK;
  for (CS_RWMUTEX*& stripe : m_stripes) {
    if (const int rc = stripe ? cs_destroyRWMutex(&stripe) : CS_OK; rc != CS_OK)
      result = rc;
  }
  return result;
}

CS_RWMUTEX* SlotLock::_stripeOfThisThread() const {
  return m_stripes[pthread_self() % kStripeCount];
}

// The exclusive operations fail only on a lock that was never created, and then at the first
// stripe.
int SlotLock::_forEachStripe(int (*operation)(CS_RWMUTEX*)) {
  for (CS_RWMUTEX* stripe : m_stripes) {
    if (const int rc = operation(stripe); rc != CS_OK)
      return rc;
  }
  return CS_OK;
}

}  // namespace QV::Infra
