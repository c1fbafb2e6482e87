// The engine's reader/writer lock.
//
// A waiting writer goes before every reader that arrives after it, so a thread that holds either
// side must not acquire again. Any thread may release either side. While there is no writer,
// readers neither wait for one another nor enter the kernel.
#pragma once

#include <cstdint>

#include "cs_pool.h"
#include "owners.h"

using CS_RWMUTEX = struct _tagCS_RWMUTEX;

enum : uint32_t { CS_RWMUTEX_PROCESS_SHARED = 1 };

extern "C" {

// Leaves `*mutex` alone on failure.
int cs_createRWMutex(CS_POOL* pool, uint32_t flags, CS_RWMUTEX** mutex);

// CS_E_TOO_MANY_READERS when the shared side is held UINT32_MAX times.
int cs_acquireRWMutexShared(CS_RWMUTEX* mutex);

// CS_E_NOT_HELD when there is no reader.
int cs_releaseRWMutexShared(CS_RWMUTEX* mutex);

int cs_acquireRWMutexExclusive(CS_RWMUTEX* mutex);
int cs_releaseRWMutexExclusive(CS_RWMUTEX* mutex);

// No thread may hold the lock or wait for it.
int cs_destroyRWMutex(CS_RWMUTEX** mutex);

}  // extern "C"

namespace cs {

using RWMutexOwner = primitives::HandleOwner<CS_RWMUTEX, cs_destroyRWMutex>;

}  // namespace cs
