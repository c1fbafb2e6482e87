// The packed file set: a flat archive of named members, held whole in memory. Each classifier's
// data travels as one; docs/formats.md gives the format. A set is used by one thread at a time.
// A load that fails leaves `*set` alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "owners.h"

enum : int {
  CS_FILESET_OK = 1,
  CS_FILESET_E_INVALID_PARAM = -1,
  CS_FILESET_E_INVALID_SOURCE = -2,
  CS_FILESET_E_BUFFER_TOO_SMALL = -4,
  CS_FILESET_E_BAD_POSITION = -5,
  CS_FILESET_E_OPEN = -6,
  CS_FILESET_E_READ = -7,
  CS_FILESET_E_WRITE = -8,
  CS_FILESET_E_NO_MEMORY = -9,
  CS_FILESET_E_EMPTY = -10,  // A record without members, or a handle that is closed already.
  CS_FILESET_E_ZERO_COUNT = -11,
  CS_FILESET_E_NO_CURRENT_MEMBER = -12,
  CS_FILESET_E_SHORT_COUNT = -13,
  CS_FILESET_E_SHORT_HEADER = -14,
  CS_FILESET_E_SHORT_DATA = -15,
  CS_FILESET_E_END_OF_MEMBER = -16,
  CS_FILESET_E_NO_MORE_MEMBERS = -17,
  CS_FILESET_E_NOT_FOUND = -18,
};

struct _tagCS_FILESET_HEADER {
  uint32_t dataSize;
  uint32_t nameLength;  // As the blob states it, so it may exceed the field.
  char name[256];       // Not necessarily terminated.
};
using CS_FILESET_HEADER = _tagCS_FILESET_HEADER;

struct _tagCS_FILESET_ENTRY {
  CS_FILESET_HEADER header = {};
  primitives::MallocOwner<char> data;  // NULL for an empty member.
};
using CS_FILESET_ENTRY = _tagCS_FILESET_ENTRY;

struct _tagCS_FILESET {
  int count = 0;
  const CS_FILESET_ENTRY* current = nullptr;  // The member last found.
  int currentIndex = -1;                      // Of the member last found or listed.
  uint32_t readPosition = 0;                  // In `current`.
  std::unique_ptr<CS_FILESET_ENTRY[]> entries;
};
using CS_FILESET = _tagCS_FILESET;
static_assert(sizeof(void*) != 4 || (sizeof(CS_FILESET) == 20 && sizeof(CS_FILESET_ENTRY) == 268));

struct _tagCS_FILESET_SOURCE {
  char path[1024];
  uint32_t pathLength;  // 1 to 1023.
  char name[256];
  uint32_t nameLength;  // 1 to 255.
};
using CS_FILESET_SOURCE = _tagCS_FILESET_SOURCE;

extern "C" {

// Delivers up to `length` bytes and returns their number; 0 when there are no more.
using CS_FILESET_READ_FUNC = int (*)(void* buffer, int length, void* reader);

int cs_fileset_loadCallback(CS_FILESET** set, CS_FILESET_READ_FUNC read, void* reader);

// `flag` must not be zero, here and for cs_fileset_dump.
int cs_fileset_load(CS_FILESET** set, const char* path, int flag);

// Makes a member of each source's file.
int cs_fileset_loadFiles(CS_FILESET** set, const CS_FILESET_SOURCE* sources, int count);

int cs_fileset_dump(const CS_FILESET* set, const char* path, int flag);
int cs_fileset_close(CS_FILESET** set);

// The number of members, or a negative code.
int cs_fileset_getFileCount(const CS_FILESET* set);

// Makes the first member of this name, case included, the current one. `header` may be NULL.
int cs_fileset_seekToFile(CS_FILESET* set, const char* name, uint32_t nameLength,
                          CS_FILESET_HEADER* header);

// Seeks, and hands out the member's bytes: the set's own, not terminated, NULL when there are none.
int cs_fileset_mapFileData(CS_FILESET* set, const char* name, uint32_t nameLength,
                           CS_FILESET_HEADER* header, const char** data);

// The header after the one last found or listed. Does not change what cs_fileset_read reads.
int cs_fileset_nextFile(CS_FILESET* set, CS_FILESET_HEADER* header);

// Reads on in the current member.
int cs_fileset_read(CS_FILESET* set, void* buffer, uint32_t length, uint32_t* count);

// In the two path functions a size holds the room in its buffer on entry and the length of the
// terminated text on return. The directory of a split keeps its final slash.
int cs_fileset_joinFilePath(const char* directory, uint32_t directoryLength, const char* name,
                            uint32_t nameLength, char* path, uint32_t* pathSize);
int cs_fileset_splitFilePath(const char* path, uint32_t pathLength, char* directory,
                             uint32_t* directorySize, char* name, uint32_t* nameSize);

}  // extern "C"

namespace cs {

using FileSetOwner = primitives::HandleOwner<CS_FILESET, cs_fileset_close>;

// cs_fileset_mapFileData as a view, valid until the set is closed.
std::optional<std::string_view> findMember(CS_FILESET* set, std::string_view name);

}  // namespace cs
