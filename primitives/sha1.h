// SHA-1, FIPS 180-1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "block_digest.h"
#include "byte_order.h"

namespace primitives {

struct Sha1Rounds {
  using State = std::array<uint32_t, 5>;
  // BlockDigest takes the digest's size from this array: five words make 20 bytes.
  static constexpr State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                          0xc3d2e1f0};

  static void compress(State& state, const uint8_t* blocks, size_t count);

  template <class T>
  static void store(uint8_t* bytes, T number) {
    // Serves both the 64-bit length and the state words: 0x67452301 is written as 67 45 23 01.
    storeBig<T>(bytes, number);
  }
};

using Sha1 = BlockDigest<Sha1Rounds>;

}  // namespace primitives
