#include "aes.h"

#include <gtest/gtest.h>

#include <string>

#include "test_files.h"

namespace {

using primitives::Aes;

uint8_t* bytesOf(std::string& text) {
  return reinterpret_cast<uint8_t*>(text.data());
}

// NIST SP 800-38A, F.2.
TEST(Aes, GivesThePublishedCbcVectors) {
  constexpr Aes::Block kIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::string plain = test::fromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const struct {
    const char* key;
    const char* enciphered;
  } cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
       "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const auto& [hexKey, enciphered] : cases) {
    std::string key = test::fromHex(hexKey);
    const Aes aes(bytesOf(key), key.size());
    std::string text = plain;

    Aes::Block chain = kIv;
    aes.encryptCbc(chain, bytesOf(text), bytesOf(text), 4);
    EXPECT_EQ(test::toHex(text), enciphered);

    chain = kIv;
    aes.decryptCbc(chain, bytesOf(text), bytesOf(text), 1);
    aes.decryptCbc(chain, bytesOf(text) + 16, bytesOf(text) + 16, 3);
    EXPECT_EQ(text, plain);
  }
}

}  // namespace
