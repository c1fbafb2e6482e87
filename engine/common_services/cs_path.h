// Paths: a name as the system takes it, together with its UTF-8 form for messages. Immutable.
#pragma once

#include "cs_pool.h"
#include "owners.h"

using CS_PATH = struct _tagCS_PATH;

enum : int {
  CS_PATH_NATIVE = 0,  // In the character set of the locale that the environment names.
  CS_PATH_UTF8 = 1,
  CS_PATH_WIDE = 2,  // An array of wchar_t.
};

extern "C" {

// `text` is terminated. A native text that is not valid in its character set is displayed as its
// raw bytes between square brackets; such a wide text is CS_E_NOT_CONVERTIBLE.
int cs_createPathEx(CS_POOL* pool, const void* text, int textType, CS_PATH** path);

int cs_destroyPath(CS_PATH** path);

const char* cs_getOSPath(const CS_PATH* path);

// The display form.
const char* cs_getPath(const CS_PATH* path);

}  // extern "C"

namespace cs {

using PathOwner = primitives::HandleOwner<CS_PATH, cs_destroyPath>;

}  // namespace cs
