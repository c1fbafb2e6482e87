// Paths as text. The functions return NAVR_OK, NAVR_E_INVALID_PARAM or NAVR_E_TOO_SMALL. `*size`
// holds the room in `out` on entry and the length of the terminated result on return.
#pragma once

#include <cstdint>

#include "navreng.h"

// Each part is terminated.
struct _tagNAVR_FILE_PATH_PARTS {
  char drive[4];  // Always empty.
  uint32_t driveLength;
  char directory[4096];  // With its final slash.
  uint32_t directoryLength;
  char baseName[256];
  uint32_t baseNameLength;
  char extension[256];  // From the name's first dot on.
  uint32_t extensionLength;
};
using NAVR_FILE_PATH_PARTS = _tagNAVR_FILE_PATH_PARTS;

extern "C" {

int navr_splitFilePath(const char* path, uint32_t length, NAVR_FILE_PATH_PARTS* parts);

// Puts a slash in between unless the directory is empty or ends in one.
int navr_joinFilePath(const char* directory, uint32_t directoryLength, const char* name,
                      uint32_t nameLength, char* out, uint32_t* size);

// Puts the working directory before a relative path, and resolves nothing.
int navr_getAbsFilePath(const char* path, uint32_t length, char* out, uint32_t* size);

}  // extern "C"
