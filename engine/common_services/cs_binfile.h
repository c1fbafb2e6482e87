// The section container, in which pattern files are stored: numbered byte streams, each of which
// may be compressed, enciphered and covered by a digest. docs/formats.md gives the format and the
// key setting.
//
// A handle either reads or writes, and is used by one thread at a time. After a failed read or
// write it can only be closed.
#pragma once

#include <cstdint>

#include "cs_path.h"
#include "owners.h"

using CS_BINFILE = struct _tagCS_BINFILE;

enum : uint32_t { CS_BINFILE_READ = 1, CS_BINFILE_WRITE = 2 };

// Section flags. Other bits are stored and have no effect.
enum : uint32_t {
  CS_SECT_NO_DIGEST = 1,
  CS_SECT_COMPRESSED = 2,
  CS_SECT_ENCIPHERED = 4,
};

struct _tagCS_BINFILE_SECT_INFO {
  int sectionCount;
  int currentSection;
};
using CS_BINFILE_SECT_INFO = _tagCS_BINFILE_SECT_INFO;

extern "C" {

// A reader verifies the header and the table, and starts with section 0 selected. An empty file is
// CS_E_END; one shorter than a header, or with a damaged section 0, is CS_E_CHECKSUM.
int cs_openBinFileEx(CS_POOL* pool, const CS_PATH* path, uint32_t flags, CS_BINFILE** file);

// Ends the section being written and starts the next. `index` may be NULL.
int cs_newBinFileSect(CS_BINFILE* file, uint32_t sectionFlags, uint32_t* index);

// Appends to the current section; if there is none yet, starts a plain one. `count` may be NULL.
int cs_writeBinFile(CS_BINFILE* file, const void* data, uint32_t length, uint32_t* count);

// Verifies a section's digest (CS_E_CHECKSUM) and goes to its start. A writer may then replace an
// uncompressed section's content by no more than it held, and can start no further section.
int cs_openBinFileSect(CS_BINFILE* file, uint32_t index);

// Fills the buffer unless the section ends first; CS_E_END when nothing was left. A section that
// is enciphered but not compressed is delivered with its padding. `count` may be NULL.
int cs_readBinFile(CS_BINFILE* file, void* buffer, uint32_t length, uint32_t* count);

int cs_getBinFileSectInfo(const CS_BINFILE* file, CS_BINFILE_SECT_INFO* info);

// Always frees the handle. A file is valid only once its writer was closed with CS_OK, which does
// not happen once the system has failed a write or an allocation.
int cs_closeBinFile(CS_BINFILE** file);

}  // extern "C"

namespace cs {

using BinFileOwner = primitives::HandleOwner<CS_BINFILE, cs_closeBinFile>;

}  // namespace cs
