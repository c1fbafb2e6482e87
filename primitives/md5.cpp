/*
 * Compresses 64-byte blocks into the four-word state that BlockDigest keeps for MD5. Each block
 * takes 64 steps in four rounds of 16, and the round selects the mixing function, the order of the
 * message words and the rotations. Padding and the length are added by BlockDigest, so only whole
 * blocks arrive here.
 */
#include "md5.h"

#include <bit>

namespace primitives {
namespace {

// floor(2^32 * |sin(step + 1)|)
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
// The step keeps counting across rounds, which is harmless because 16 strides are a multiple of
// 16. Step 17, in round 1, reads word (1 + 5 * 17) % 16 = 6.
constexpr int kFirstWord[4] = {0, 1, 5, 0};
constexpr int kWordStride[4] = {1, 5, 3, 7};

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    case 0:
      return d ^ (b & (c ^ d));
    case 1:
      // The two terms never have a one in the same bit, so the sum equals their OR.
      return (b & d) + (c & ~d);
    case 2:
      return b ^ (c ^ d);
    default:
      return c ^ (b | ~d);
  }
}

}  // namespace

void Md5Rounds::compress(State& state, const uint8_t* blocks, size_t count) {
  // A count of 0, which update passes when no whole block is left, leaves the state as it was.
  for (; count != 0; --count, blocks += 64) {
    auto [a, b, c, d] = state;
    // Unrolled, every table index is a constant and the variables change places for free.
#pragma GCC unroll 64
    for (int step = 0; step < 64; ++step) {
      const int round = step / 16;
      const int word = (kFirstWord[round] + kWordStride[round] * step) % 16;
      const uint32_t sum =
          a + kSines[step] + loadLittle<uint32_t>(blocks + 4 * word) + mix(round, b, c, d);
      a = d;
      d = c;
      c = b;
      b += std::rotl(sum, kShifts[round][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
  }
}

}  // namespace primitives
