// AES, FIPS 197, in CBC mode. It works from tables, so its timing depends on the key: it suits
// files at rest, not a peer that can time it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace primitives {

class Aes {
 public:
  static constexpr size_t kBlockSize = 16;
  using Block = std::array<uint8_t, kBlockSize>;

  // `keySize` is 16, 24 or 32.
  Aes(const uint8_t* key, size_t keySize);

  // `chain` holds the IV on entry and the last enciphered block on return. `out` may be `in`.
  void encryptCbc(Block& chain, const uint8_t* in, uint8_t* out, size_t blocks) const;
  void decryptCbc(Block& chain, const uint8_t* in, uint8_t* out, size_t blocks) const;

 private:
  size_t m_rounds;
  std::array<uint32_t, 60> m_encryptionKeys = {};
  std::array<uint32_t, 60> m_decryptionKeys = {};
};

}  // namespace primitives
