// A plain mutex.
#pragma once

#include <cstdint>

#include "cs_pool.h"
#include "owners.h"

using CS_MUTEX = struct _tagCS_MUTEX;

enum : uint32_t { CS_MUTEX_RECURSIVE = 1 };

extern "C" {

// Leaves `*mutex` alone on failure.
int cs_createMutex(CS_POOL* pool, uint32_t flags, CS_MUTEX** mutex);

int cs_lockMutex(CS_MUTEX* mutex);
int cs_unlockMutex(CS_MUTEX* mutex);

// Fails, and frees nothing, while the mutex is locked.
int cs_destroyMutex(CS_MUTEX** mutex);

}  // extern "C"

namespace cs {

using MutexOwner = primitives::HandleOwner<CS_MUTEX, cs_destroyMutex>;

}  // namespace cs
