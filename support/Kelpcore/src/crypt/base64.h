// Base64 of RFC 4648, without line breaks. The decoders skip whatever is not in the alphabet and
// stop at the first '='.
#pragma once

#include <string>

std::string ToBase64(const std::string& data);

// Up to the first zero byte.
std::string FromBase64(const std::string& text);

// The bytes, with no terminator but room for three more, for the caller to release with delete[].
// Null, with a length of 0, when there is no memory.
extern "C" char* Base64Decode(const char* text, unsigned int* outLength);

// Cuts the text to fit, and returns 0.
int ToB64Enc(const char* data, int length, char* out, int outSize);

// Fills `out` with the bytes that fit, then zeros, and returns the full decoded length.
unsigned int ToB64Dec(const char* text, unsigned char* out, unsigned int outSize);

// In place.
void Base64DecodeString(char* text);
