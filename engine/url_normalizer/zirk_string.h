// Bounded string functions.
#pragma once

#include <cstdarg>
#include <cstdint>

extern "C" {

// As snprintf and vsnprintf: the result is the length that the whole text needs.
[[gnu::format(printf, 3, 4)]] int zirk_snprintf(char* out, uint32_t size, const char* format, ...);
[[gnu::format(printf, 3, 0)]] int zirk_vsnprintf(char* out, uint32_t size, const char* format,
                                                 va_list arguments);

// Copies what fits, terminates unless `size` is 0, and returns the length of `source`.
uint32_t zirk_strcpy(char* out, const char* source, uint32_t size);

// Copies at most `count` characters and terminates: 0, or -1 when `count` is not below `size`.
// A count of -1 copies what fits.
int zirk_strncpy(char* out, uint32_t size, const char* source, int count);

// Does nothing and returns -1.
int zirk_wcsncpy(wchar_t* out, uint32_t size, const wchar_t* source, int count);

// Narrows the inclusive range past NUL and white space at both ends: 0, or -1 when the range is
// reversed or nothing would be left. A range of one byte is accepted whatever it holds.
int zirk_strtrim(char** first, char** last);
}
