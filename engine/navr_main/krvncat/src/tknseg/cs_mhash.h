// A string hash of fixed size, which keeps its keys and their values of one size in a single
// buffer. Threads may share a table that is no longer added to. Failures go to the CS_ log.
#pragma once

#include <cstdint>

#include "cs_log.h"

struct _tagMHashInfo {
  uint32_t usedBytes;  // Of the token buffer.
  uint32_t bufferSize;
  uint32_t valueSize;
  uint32_t bucketCount;
};
using MHashInfo = _tagMHashInfo;

struct _tagMHashEng {
  MHashInfo* info;
  int32_t* buckets;  // The offset of each chain's first entry; -1 ends a chain.
  char* tokens;      // Unaligned entries: u8 key length, key, value, i32 offset of the next.
};
using MHashEng = _tagMHashEng;

extern "C" {

// The table never grows beyond the room that these figures give it, with a mebibyte to spare.
int CS_MHASH_init(MHashEng* table, uint32_t expectedEntries, uint32_t averageKeyLength,
                  uint32_t valueSize);
int CS_MHASH_reset(MHashEng* table);
int CS_MHASH_uninit(MHashEng* table);

// A key has 1 to 255 bytes. One that is there already gets the new value.
int CS_MHASH_add(MHashEng* table, const char* key, uint32_t keyLength, const void* value);

// `*value` points into the table, and is not aligned. An absent key fails without a message.
int CS_MHASH_get(const MHashEng* table, const char* key, uint32_t keyLength, void** value);

}  // extern "C"
