// MD5 with the interface of RFC 1321.
#pragma once

#include <cstdint>

extern "C" {

struct MD5_CTX {
  uint32_t state[4];
  uint32_t count[2];  // In bits, low word first.
  uint8_t buffer[64];
};

void PLOV_MD5Init(MD5_CTX* ctx);
void PLOV_MD5Update(MD5_CTX* ctx, const unsigned char* input, unsigned int length);

// Zeroes the context.
void PLOV_MD5Final(unsigned char digest[16], MD5_CTX* ctx);
}

// 16 hexadecimal digits, or as many as fit, that stand for the first 116 characters of `name`.
// Returns 0, or -1 when there is no name or no room.
int GetDigestName(const char* name, char* out, int outSize);
