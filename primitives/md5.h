// MD5, RFC 1321.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "block_digest.h"
#include "byte_order.h"

namespace primitives {

struct Md5Rounds {
  using State = std::array<uint32_t, 4>;
  static constexpr State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

  static void compress(State& state, const uint8_t* blocks, size_t count);

  template <class T>
  static void store(uint8_t* bytes, T number) {
    storeLittle<T>(bytes, number);
  }
};

// Laid out as the RFC's MD5_CTX, so that std::bit_cast turns either into the other.
using Md5 = BlockDigest<Md5Rounds>;
static_assert(sizeof(Md5) == 88);

}  // namespace primitives
