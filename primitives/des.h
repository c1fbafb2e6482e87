// DES, FIPS 46, on single blocks. Bit 1 is the most significant bit of the first byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace primitives {

class Des {
 public:
  static constexpr size_t kKeySize = 8;
  static constexpr size_t kBlockSize = 8;

  // The key's parity bits are ignored.
  explicit Des(const uint8_t* key);

  // `out` may be `in`.
  void encrypt(const uint8_t* in, uint8_t* out) const;
  void decrypt(const uint8_t* in, uint8_t* out) const;

 private:
  std::array<uint64_t, 16> m_roundKeys;
};

}  // namespace primitives
