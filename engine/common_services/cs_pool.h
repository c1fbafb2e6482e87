// Memory pools: trees of arenas whose memory is released all at once. Wherever a cs_ function
// takes a pool, NULL stands for the plain heap. A tree is used by one thread at a time.
#pragma once

#include <cstdint>

#include "cs_result.h"

using CS_POOL = struct _tagCS_POOL;
using CS_ALLOCATOR = struct _tagCS_ALLOCATOR;

extern "C" {

// At least `size` bytes, aligned to 8, or NULL.
void* cs_allocMem(CS_POOL* pool, uint32_t size);

// Does nothing to a pool's memory, which goes with the pool.
void cs_freeMem(CS_POOL* pool, void* memory);

// Count the users of the global pool, at most 255, and must not run concurrently. The first user
// creates it and the last destroys it. cs_terminatePool returns the number of users left.
int cs_initPool();
int cs_terminatePool();

// A NULL parent is the global pool, which must exist; a NULL allocator is the parent's.
int cs_createPoolEx(CS_POOL* parent, CS_ALLOCATOR* allocator, CS_POOL** pool);

// Destroys the pool's children and releases all that was allocated from it. The pool stays usable.
void cs_clearPool(CS_POOL* pool);

int cs_destroyPool(CS_POOL** pool);

}  // extern "C"
