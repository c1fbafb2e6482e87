/*
 * Checks the ciphers against published vectors, with keys, texts and results all in hexadecimal.
 * `create` turns key material into a cipher and compares the code, and `run` sends up to 32 bytes
 * through that cipher in either direction. Whether one `run` affects the next depends on the
 * material: a cipher may carry its last block over, so the order of the calls is part of each
 * test.
 */
#include "cs_cipher.h"

#include <gtest/gtest.h>

#include <string>

#include "test_files.h"

namespace {

using test::fromHex;
using test::toHex;

// From NIST SP 800-38A, F.2.
const std::string kIv = "000102030405060708090a0b0c0d0e0f";
const std::string kKey128 = "2b7e151628aed2a6abf7158809cf4f3c";
const std::string kKey192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
const std::string kKey256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const std::string kPlain[] = {"6bc1bee22e409f96e93d7e117393172a",
                              "ae2d8a571e03ac9c9eb76fac45af8e51"};
const std::string kDesKey = "0123456789abcdef";

cs::CipherOwner create(int type, const std::string& hexMaterial, int expected = CS_OK) {
  const std::string material = fromHex(hexMaterial);
  CS_CIPHER* cipher = nullptr;
  EXPECT_EQ(cs_initCipherEx(nullptr, type, material.data(), material.size(), &cipher), expected);
  return cs::CipherOwner(cipher);
}

// Works in place; gives the output in hexadecimal, or the code.
std::string run(const cs::CipherOwner& cipher, const std::string& hex, int direction = 1,
                uint32_t capacity = 32) {
  std::string bytes = fromHex(hex);
  // Taken before the resize, since the '?' bytes make room for the padded output and must not
  // count as input.
  uint32_t length = bytes.size();
  bytes.resize(32, '?');
  const int rc = cs_encryptCipherEx(cipher.get(), bytes.data(), length, bytes.data(), capacity,
                                    &length, direction);
  // A code such as "-2" cannot be mistaken for output, because hexadecimal text has no minus sign.
  return rc == CS_OK ? toHex(bytes.substr(0, length)) : std::to_string(rc);
}

TEST(Cipher, ChainsAcrossCallsOnlyWhenTheFlagByteIsZero) {
  const struct {
    int type;
    std::string material;
    const char* first;
    const char* second;
  } cases[] = {
      {10, kKey128 + kIv, "7649abac8119b246cee98e9b12e9197d", "5086cb9b507219ee95db113a917678b2"},
      {11, kKey192 + kIv, "4f021db243bc633d7178183a9fa071e8", "b4d9ada9ad7dedf4e5e738763f69145a"},
      {12, kKey256 + kIv, "f58c4c04d6e5f1ba779eabfb5f7bfbd6", "9cfc4e967edb808d679f777bc6702c7d"},
  };
  for (const auto& [type, material, first, second] : cases) {
    const auto chained = create(type, material + "00");
    EXPECT_EQ(run(chained, kPlain[0]), first);
    EXPECT_EQ(run(chained, kPlain[1]), second);
    // Takes the chain back to the initial vector; without it the first block would be decrypted
    // against the last ciphertext block.
    EXPECT_EQ(cs_cleanCipher(chained.get()), CS_OK);
    EXPECT_EQ(run(chained, first, 0), kPlain[0]);
    // 0x100 decrypts just as 0 does, although it is not zero: its low byte is.
    EXPECT_EQ(run(chained, second, 0x100), kPlain[1]);

    // No flag byte, another value or two bytes: each makes every call start from the initial
    // vector, so equal input gives equal output.
    for (const char* tail : {"", "02", "0000"}) {
      const auto restarting = create(type, material + tail);
      EXPECT_EQ(run(restarting, kPlain[0]), first);
      EXPECT_EQ(run(restarting, kPlain[0]), first);
    }
    // One byte short, for example 31 instead of 32 for the 128-bit key.
    create(type, material.substr(2), -1);
  }
  create(13, kKey256 + kIv, -3);
}

TEST(Cipher, PadsTheLastBlock) {
  const auto aes = create(CS_CIPHER_AES128_CBC, kKey128 + kIv);
  // 20 bytes are padded to 32, and decryption leaves the 12 zero bytes in place.
  EXPECT_EQ(run(aes, run(aes, kPlain[0] + "01020304"), 0),
            kPlain[0] + "01020304" + std::string(24, '0'));
  EXPECT_EQ(run(aes, kPlain[0] + "01", 1, 31), "-2");

  // FIPS 81, table B1: "Now is the time ", of which the pad byte supplies the last blank.
  const auto des = create(CS_CIPHER_DES_ECB, kDesKey + "20");
  EXPECT_EQ(run(des, toHex("Now is the time")), "3fa40e8a984d48156a271787ab8883f9");
  EXPECT_EQ(run(des, run(des, toHex("0123456789")), 0), toHex("0123456789      "));
  create(CS_CIPHER_DES_ECB, kDesKey.substr(2), -1);
}

}  // namespace
