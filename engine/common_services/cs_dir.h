// Directory listings.
#pragma once

#include "cs_path.h"
#include "owners.h"

using CS_DIR = struct _tagCS_DIR;

extern "C" {

int cs_openDirEx(CS_POOL* pool, const CS_PATH* path, CS_DIR** dir);

// The name of the next entry, "." and ".." included, in the system's order; then CS_E_END for
// good. `*entry` belongs to `dir`, until the next call on it.
int cs_readDir(CS_DIR* dir, CS_PATH** entry);

int cs_closeDir(CS_DIR** dir);

}  // extern "C"

namespace cs {

using DirOwner = primitives::HandleOwner<CS_DIR, cs_closeDir>;

}  // namespace cs
