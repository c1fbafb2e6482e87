// Digest contexts. A context is used by one thread at a time.
#pragma once

#include <cstdint>

#include "cs_pool.h"
#include "owners.h"

using CS_HASH = struct _tagCS_HASH;

// A type is one of the algorithms, in its two low bits, and may add the flag.
enum : uint32_t {
  CS_HASH_MD5 = 1,
  CS_HASH_SHA1 = 2,
  CS_HASH_UPPER_CASE = 0x80000000,
};

extern "C" {

int cs_initHashEx(CS_POOL* pool, uint32_t type, CS_HASH** hash);

// Data is ignored between cs_getHash and cs_cleanHash.
int cs_updateHash(CS_HASH* hash, const void* data, uint32_t length);

// Ends the digest. Any output may be NULL, but not both `digest` and `hexText`. What they point
// to belongs to the context, until the next call on it.
int cs_getHash(CS_HASH* hash, const uint8_t** digest, uint32_t* digestLength, const char** hexText);

// Starts a new digest.
int cs_cleanHash(CS_HASH* hash);

int cs_uninitHash(CS_HASH** hash);

}  // extern "C"

namespace cs {

using HashOwner = primitives::HandleOwner<CS_HASH, cs_uninitHash>;

}  // namespace cs
