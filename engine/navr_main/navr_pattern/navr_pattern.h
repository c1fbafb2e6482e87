// Reads and writes pattern files: a header in section 0 of a section container, and named data in
// each further section. docs/formats.md gives the format. A handle is used by one thread at a time.
//
// A producer opens a file for writing, sets its versions, starts and writes each section in turn,
// and closes the file, which is valid only if that last call succeeds.
#pragma once

#include <cstdint>

#include "navr_log_device.h"
#include "owners.h"

enum : int {
  NAVR_PTN_OK = 1,
  NAVR_PTN_E_CONTAINER = 0,  // A failure too, so test for NAVR_PTN_OK rather than for the sign.
  NAVR_PTN_E_HANDLE = -1,
  NAVR_PTN_E_NO_VERSION = -1,
  NAVR_PTN_E_INVALID_PARAM = -2,
  NAVR_PTN_E_PATH = -3,
  NAVR_PTN_E_BAD_HEADER = -4,
  NAVR_PTN_E_WRONG_MODE = -5,
  NAVR_PTN_E_CHECKSUM = -6,
  NAVR_PTN_E_NO_MEMORY = -7,
  NAVR_PTN_E_CLOSE = -8,
  NAVR_PTN_E_SEEK = -9,
  NAVR_PTN_E_NEW_SECTION = -10,
  NAVR_PTN_E_BAD_SECTION = -11,
  NAVR_PTN_E_READ = -12,
  NAVR_PTN_E_WRITE = -13,
  NAVR_PTN_E_END_OF_SECTION = -14,
};

enum : int { NAVR_PTN_MODE_READ = 2, NAVR_PTN_MODE_WRITE = 4 };

enum : uint32_t { NAVR_PTN_SIGNATURE = 100001, NAVR_PTN_ENGINE_VERSION = 1 };

using NAVR_PTN_FILE = struct _tagNAVR_PTN_FILE;

struct _tagNAVR_PTN_HEADER {
  uint32_t signature;
  uint32_t engineVersion;
  uint32_t fromVersion;  // The pattern version that this one updates.
  uint32_t toVersion;    // This pattern's version; 0 while it is not set.
  uint32_t bodyStartSection;
  uint32_t reserved;
};
using NAVR_PTN_HEADER = _tagNAVR_PTN_HEADER;

struct _tagNAVR_PTN_VERSION_INFO {
  uint32_t engineVersion;
  uint32_t fromVersion;
  uint32_t toVersion;
};
using NAVR_PTN_VERSION_INFO = _tagNAVR_PTN_VERSION_INFO;

struct _tagNAVR_PTN_FILE_SECTION_INFO {
  uint32_t dataSize;  // As the producer stated it; reading ends where the section really does.
  char name[8];       // Padded with NUL bytes, so not terminated when it is full.
};
using NAVR_PTN_FILE_SECTION_INFO = _tagNAVR_PTN_FILE_SECTION_INFO;

extern "C" {

// `*file` must be NULL. `log` may be NULL, and must otherwise outlive the handle.
int navr_openPtnFile(NAVR_PTN_FILE** file, const char* path, int mode, const NAVR_LOG_DEVICE* log);

// Always frees the handle. A writer stores its header first: NAVR_PTN_E_NO_VERSION if no version
// was set, NAVR_PTN_E_CLOSE if anything could not be written.
int navr_closePtnFile(NAVR_PTN_FILE** file);

// Reading.

int navr_getPtnHeader(const NAVR_PTN_FILE* file, NAVR_PTN_HEADER* header);

// Section 0 is counted.
int navr_getPtnSectionCount(const NAVR_PTN_FILE* file, uint32_t* count);

// Verifies a section from 1 on and goes to its data.
int navr_seekToPtnSection(NAVR_PTN_FILE* file, uint32_t section, NAVR_PTN_FILE_SECTION_INFO* info);

// Fills the buffer unless the section ends first; NAVR_PTN_E_END_OF_SECTION when nothing was left.
int navr_readPtnSection(NAVR_PTN_FILE* file, void* buffer, uint32_t length, uint32_t* count);

// Writing.

int navr_setPtnVersionInfo(NAVR_PTN_FILE* file, const NAVR_PTN_VERSION_INFO* versions);
int navr_newPtnSection(NAVR_PTN_FILE* file, uint32_t* section,
                       const NAVR_PTN_FILE_SECTION_INFO* info);
int navr_writePtnSection(NAVR_PTN_FILE* file, const void* data, uint32_t length, uint32_t* count);

}  // extern "C"

using PtnFileOwner = primitives::HandleOwner<NAVR_PTN_FILE, navr_closePtnFile>;
