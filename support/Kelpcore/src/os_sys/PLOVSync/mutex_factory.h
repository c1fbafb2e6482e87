// Locks whose kind is a number in a configuration.
#pragma once

#include "PLOVBaseMutex.h"

enum { PLOV_MUTEX_THREAD, PLOV_MUTEX_FILE, PLOV_MUTEX_SEMAPHORE };

extern "C" {

// A PLOVMutex, whose int exception passes through, a PLOVNamedMutex or a PLOVSemaphore; null for
// any other kind. The caller tests `initError`.
PLOVBaseMutex* PLOVRequestMutex(int kind, const char* path, int permissions, int ownerPid);
void PLOVDestroyMutex(PLOVBaseMutex* mutex);
}
