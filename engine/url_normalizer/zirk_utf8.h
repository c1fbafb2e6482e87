// UTF-8 to and from code points. The in/out argument holds the room in the output on entry, and
// what was written on success; nothing is terminated. Results: ZIRK_CONVERTED, ZIRK_E_NO_ROOM,
// ZIRK_E_BAD_UNICODE, ZIRK_E_INVALID_PARAM.
#pragma once

#include <cstdint>

#include "zirk_result.h"

extern "C" {

// Checks only the shape of each sequence: overlong forms and surrogates pass.
int UTF8toUnicodePoint(const char* bytes, uint32_t length, uint32_t* points, uint32_t* count);

// Refuses surrogates and values above 0x10FFFF.
int UnicodePointtoUTF8(const uint32_t* points, uint32_t count, char* bytes, uint32_t* length);
}
