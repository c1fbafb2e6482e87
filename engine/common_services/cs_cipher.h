// Cipher contexts. A context is used by one thread at a time.
#pragma once

#include <cstdint>

#include "cs_pool.h"
#include "owners.h"

using CS_CIPHER = struct _tagCS_CIPHER;

enum : int {
  CS_CIPHER_AES128_CBC = 10,
  CS_CIPHER_AES192_CBC = 11,
  CS_CIPHER_AES256_CBC = 12,
  CS_CIPHER_DES_ECB = 20,
};

enum : int { CS_CIPHER_DECIPHER = 0, CS_CIPHER_ENCIPHER = 1 };

extern "C" {

// The key material of AES is the key and the IV. Each call then starts from the IV, unless exactly
// one more byte follows and is zero: then one chain runs across the calls. That of DES is the key
// and the byte that pads a last partial block, which is zero if it is left out.
int cs_initCipherEx(CS_POOL* pool, int type, const void* material, uint32_t length,
                    CS_CIPHER** cipher);

// Writes `inputLength` rounded up to whole blocks; AES pads with zero bytes. `output` may be
// `input`, and `outputLength` may be NULL. Only the low byte of `direction` counts.
int cs_encryptCipherEx(CS_CIPHER* cipher, const void* input, uint32_t inputLength, void* output,
                       uint32_t outputCapacity, uint32_t* outputLength, int direction);

// Restarts the chain from the IV.
int cs_cleanCipher(CS_CIPHER* cipher);

int cs_uninitCipher(CS_CIPHER** cipher);

}  // extern "C"

namespace cs {

using CipherOwner = primitives::HandleOwner<CS_CIPHER, cs_uninitCipher>;

}  // namespace cs
