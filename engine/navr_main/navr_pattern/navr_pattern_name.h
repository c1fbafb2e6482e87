// The names of pattern files, such as nvpf01000012.ptn, and the search for the newest. The
// functions return NAVR_OK or a NAVR_E_ code. A size holds the room in its buffer on entry and the
// length of the terminated text on return; too little room is NAVR_E_TOO_SMALL.
#pragma once

#include <cstdint>

#include "navr_log_device.h"

enum : int {
  NAVR_PTN_TYPE_FULL = 0,   // "nvpf": the type that the engine imports.
  NAVR_PTN_TYPE_DELTA = 1,  // "nvpd"
};

enum : int { NAVR_E_PATH_TOO_LONG = -4, NAVR_E_BAD_EXTENSION = -12 };

enum : uint32_t { NAVR_PTN_NAME_LENGTH = 16 };

// All -1 when unset.
struct _tagNAVR_PTN_NAME_INFO {
  int32_t type;
  int32_t engineVersion;  // 0 to 99.
  int32_t toVersion;      // 0 to 999,999.
};
using NAVR_PTN_NAME_INFO = _tagNAVR_PTN_NAME_INFO;

extern "C" {

int navr_setPtnFileName(const NAVR_PTN_NAME_INFO* info, char* name, uint32_t* size);

// Parses a name. The code tells the first thing that is wrong with it: the prefix
// (NAVR_E_NOT_FOUND), the length (NAVR_E_SIZE_MISMATCH), the extension (NAVR_E_BAD_EXTENSION) or
// the digits (NAVR_E_OUT_OF_RANGE).
int navr_checkPtnFileName(const char* name, uint32_t length, NAVR_PTN_NAME_INFO* info);

// Finds the name of this type with the highest engine version and, within that, the highest
// pattern version; the file is not opened. NAVR_E_NOT_FOUND when there is none, NAVR_E_FILE_SYSTEM
// when the directory cannot be listed.
int navr_findLatestPtnFile(const NAVR_LOG_DEVICE* log, const char* directory,
                           uint32_t directoryLength, int32_t type, int32_t minEngineVersion,
                           NAVR_PTN_NAME_INFO* info, char* path, uint32_t* pathSize);

}  // extern "C"
