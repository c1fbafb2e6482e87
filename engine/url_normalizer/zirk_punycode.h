// Punycode (RFC 3492) for one host label. The in/out argument holds the room in the output on
// entry, and what was written on success; nothing is terminated.
#pragma once

#include <cstdint>

#include "zirk_result.h"

extern "C" {

// A label that is all ASCII is copied as it is. Any other gets "xn--" on request and may grow to 63
// characters; beyond that the result is ZIRK_E_NOT_ENCODABLE.
int zirk_encodePunyCode(const uint32_t* points, uint32_t count, char* text, uint32_t* length,
                        int withPrefix);

// `withPrefix` skips "xn--" if it is there. A text that is not empty but holds no code point gives
// ZIRK_NOTHING_DECODED and leaves the count alone.
int zirk_decodePunyCode(const char* text, uint32_t length, uint32_t* points, uint32_t* count,
                        int withPrefix);

// The RFC's bias adaptation and its digits: 1, or 0 for what has no answer.
int puny_adapt(uint32_t delta, uint32_t pointCount, int firstTime, uint32_t* bias);
int puny_encode_maptable(uint32_t digit, int inUpperCase, char* character);
int puny_decode_maptable(char character, uint32_t* digit);
}
