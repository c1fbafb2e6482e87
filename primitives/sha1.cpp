/*
 * Compresses 64-byte blocks into the five-word SHA-1 state for BlockDigest. Each block takes 80
 * steps in four groups of 20, which differ in mixing function and constant, and the message
 * schedule is worked out along the way.
 */
#include "sha1.h"

#include <bit>

namespace primitives {
namespace {

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    case 0:
      return (d ^ (b & (c ^ d))) + 0x5a827999;
    case 1:
      return (b ^ c ^ d) + 0x6ed9eba1;
    case 2:
      return (b & c) + (d & (b ^ c)) + 0x8f1bbcdc;
    default:
      return (b ^ c ^ d) + 0xca62c1d6;
  }
}

}  // namespace

void Sha1Rounds::compress(State& state, const uint8_t* blocks, size_t count) {
  for (; count != 0; --count, blocks += 64) {
    auto [a, b, c, d, e] = state;
    uint32_t recent[16];  // The last 16 words of the message schedule.
    // Unrolled, every index is a constant and the variables change places for free.
#pragma GCC unroll 80
    for (int step = 0; step < 80; ++step) {
      // From step 16 on, the slot still holds the word of 16 steps before, which the XOR needs:
      // step 16 combines slots 0, 2, 8 and 13.
      uint32_t& word = recent[step % 16];
      if (step < 16)
        word = loadBig<uint32_t>(blocks + 4 * step);
      else
        word = std::rotl(
            word ^ recent[(step - 14) % 16] ^ recent[(step - 8) % 16] ^ recent[(step - 3) % 16], 1);

      const uint32_t sum = e + word + mix(step / 20, b, c, d) + std::rotl(a, 5);
      e = d;
      d = c;
      c = std::rotl(b, 30);
      b = a;
      a = sum;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d, state[4] + e};
  }
}

}  // namespace primitives
