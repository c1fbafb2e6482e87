// What MD5 and SHA-1 have in common: input gathered into 64-byte blocks, and a last block padded
// with a one bit, zeros and the length in bits.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace primitives {

// `Rounds` supplies kInitialState, compress(state, blocks, count) and store(bytes, number), which
// writes in the algorithm's byte order.
template <class Rounds>
class BlockDigest {
 public:
  static constexpr size_t kSize = sizeof(Rounds::kInitialState);
  using Digest = std::array<uint8_t, kSize>;

  void update(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t held = heldBytes();
    setBitCount(bitCount() + uint64_t{length} * 8);

    if (held != 0) {
      const size_t taken = std::min(length, kBlockSize - held);
      std::copy_n(bytes, taken, m_block + held);
      if (held + taken < kBlockSize)
        return;
      Rounds::compress(m_state, m_block, 1);
      bytes += taken;
      length -= taken;
    }
    const size_t tail = length % kBlockSize;
    Rounds::compress(m_state, bytes, length / kBlockSize);
    std::copy_n(bytes + (length - tail), tail, m_block);
  }

  // The digest of all that was added so far.
  Digest digest() const {
    uint8_t padding[kBlockSize + 8] = {0x80};
    const size_t lengthAt = kBlockSize - (heldBytes() + 8) % kBlockSize;
    Rounds::store(padding + lengthAt, bitCount());
    BlockDigest padded = *this;
    padded.update(padding, lengthAt + 8);

    Digest result;
    for (size_t i = 0; i < m_state.size(); ++i)
      Rounds::store(&result[4 * i], padded.m_state[i]);
    return result;
  }

 private:
  static constexpr size_t kBlockSize = 64;

  size_t heldBytes() const { return m_bitCount[0] / 8 % kBlockSize; }
  uint64_t bitCount() const { return uint64_t{m_bitCount[1]} << 32 | m_bitCount[0]; }
  void setBitCount(uint64_t count) {
    m_bitCount[0] = static_cast<uint32_t>(count);
    m_bitCount[1] = static_cast<uint32_t>(count >> 32);
  }

  std::array<uint32_t, kSize / 4> m_state = Rounds::kInitialState;
  uint32_t m_bitCount[2] = {};
  uint8_t m_block[kBlockSize] = {};
};

}  // namespace primitives
