// UTF-8 in its wide form, with sequences of up to six bytes. Wide text is held in 32-bit units,
// yet a character beyond U+FFFF is decoded into a surrogate pair.
#pragma once

#include <cstdint>

extern "C" {

int cs_isUTF8BOM(const char* bytes, uint32_t length);

// 1 when the bytes begin with one complete sequence of two or more bytes, else 0.
int cs_isUTF8(const char* bytes, uint32_t length, uint32_t* sequenceLength);

// Both conversions terminate their output and fail unless it fits, terminator included, in
// `outputBytes`. With a NULL output they only count. The count, which may be NULL, leaves the
// terminator out and is also given when the output does not fit.
bool cs_convUtf8ToWChar(const char* bytes, uint32_t length, wchar_t* output, uint32_t outputBytes,
                        uint32_t* unitCount);
bool cs_convWCharToUtf8(const wchar_t* units, uint32_t count, char* output, uint32_t outputBytes,
                        uint32_t* byteCount);

}  // extern "C"
