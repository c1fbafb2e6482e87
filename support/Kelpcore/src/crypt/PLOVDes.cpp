#include "PLOVDes.h"

#include <algorithm>
#include <array>

namespace {

using Block = std::array<uint8_t, primitives::Des::kBlockSize>;

Block mirrorEachByte(const uint8_t* bytes) {
  Block mirrored = {};
  for (size_t i = 0; i < mirrored.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit)
      mirrored[i] |= (bytes[i] >> bit & 1) << (7 - bit);
  }
  return mirrored;
}

}  // namespace

void PLOVDes::des_key(const uint8_t* key) {
  m_schedule.emplace(mirrorEachByte(key).data());
}

void PLOVDes::crypt(uint8_t* out, const uint8_t* in, int decrypt) const {
  Block block = mirrorEachByte(in);
  if (decrypt)
    m_schedule->decrypt(block.data(), block.data());
  else
    m_schedule->encrypt(block.data(), block.data());
  std::copy_n(mirrorEachByte(block.data()).data(), block.size(), out);
}

void PLOVDes::des(uint8_t* out, const uint8_t* in, const uint8_t* key, int decrypt) {
  PLOVDes cipher;
  cipher.des_key(key);
  cipher.crypt(out, in, decrypt);
}
