#pragma once

#include <cstdint>
#include <optional>

#include "des.h"

// The cipher of "!CRYPT!" values: DES on single blocks of 8 bytes, with the bits of each byte of
// key, input and output numbered from the least significant. `out` may be `in`.
class PLOVDes {
 public:
  void des_key(const uint8_t* key);

  // Needs a key.
  void crypt(uint8_t* out, const uint8_t* in, int decrypt) const;

  static void des(uint8_t* out, const uint8_t* in, const uint8_t* key, int decrypt);

 private:
  std::optional<primitives::Des> m_schedule;
};
