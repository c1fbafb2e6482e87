// Files with 64-bit positions, an optional buffer and whole-file locks. Threads may share a
// buffered file for reads and writes; every other call needs the file to itself.
#pragma once

#include <cstdint>
#include <memory>

#include "cs_path.h"

using CS_FILE = struct _tagCS_FILE;

enum : uint32_t {
  CS_FILE_READ = 0x01,
  CS_FILE_WRITE = 0x02,
  CS_FILE_CREATE = 0x04,  // For the owner alone: permissions 0600.
  CS_FILE_APPEND = 0x08,
  CS_FILE_TRUNCATE = 0x10,
  CS_FILE_EXCLUSIVE = 0x40,  // Only with CS_FILE_CREATE.
  CS_FILE_BUFFERED = 0x80,
};

enum : int { CS_SEEK_SET = 0, CS_SEEK_CURRENT = 1, CS_SEEK_END = 2 };

enum : int { CS_FILE_INFO_SIZE = 1 };  // A uint64_t.

// A lock is shared when its low four bits say so, and exclusive otherwise.
enum : int { CS_LOCK_SHARED = 1, CS_LOCK_EXCLUSIVE = 2, CS_LOCK_NO_WAIT = 0x100 };

extern "C" {

int cs_openFileEx(CS_POOL* pool, const CS_PATH* path, uint32_t flags, CS_FILE** file);

// When buffered bytes cannot be written, the file is closed but the handle stays, and a second
// call frees it. Any other failure frees the handle too, and the first one is returned.
int cs_closeFile(CS_FILE** file);

// CS_E_END when the file has nothing left. Only a buffered file always fills the request when it
// can. `count` may be NULL, here and for writing.
int cs_readFile(CS_FILE* file, void* buffer, uint32_t length, uint32_t* count);

int cs_writeFile(CS_FILE* file, const void* data, uint32_t length, uint32_t* count);
int cs_flushFile(CS_FILE* file);

// `*position` holds the offset on entry and the new position on return.
int cs_seekFile(CS_FILE* file, int whence, int64_t* position);

int cs_getFileInfo(CS_FILE* file, int infoType, void* info, uint32_t infoSize);

// Leaves the position at the new end.
int cs_truncFile(CS_FILE* file, int64_t length);

// CS_E_LOCKED when another process is in the way of a lock that does not wait.
int cs_lockFile(CS_FILE* file, int lockType);
int cs_unlockFile(CS_FILE* file);

}  // extern "C"

namespace cs {

struct FileCloser {
  void operator()(CS_FILE* file) const {
    if (cs_closeFile(&file) != CS_OK)
      cs_closeFile(&file);
  }
};

using FileOwner = std::unique_ptr<CS_FILE, FileCloser>;

}  // namespace cs
