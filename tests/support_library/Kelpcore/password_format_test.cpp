#include "password_format.h"

#include <set>

#include <gmock/gmock.h>

#include "PLOVDes.h"
#include "test_files.h"

namespace {

using testing::MatchesRegex;

// The values in this file were made by a script, with the DES of OpenSSL.
TEST(PasswordFormat, DecodesStoredValues) {
  const std::pair<std::string, std::string> kCases[] = {
      {"!CRYPT!1030403B8834160371D6C1F83B5", ""},
      {"!CRYPT!3156E50E1A7B0AAC38D984F06F0A5F641E54E0EFAA1AF160C4E63702321", "Sésame, ouvre-toi"},
      {"!CRYPT!840034A063E90BC80722CD084F52D8293A32CD084F52D8293A32CD084F52D8293A32CD084F52D8293A3"
       "2CD084F52D8293A32CD084F52D8293A32CD084F52D8293A36C5EC2F4!101DB87DA0F3EA654F76C1F83B5",
       std::string(62, 'x')},
      // What is not a piece passes through, and loses three characters as if they were the salt.
      {"!CRYPT!!no!!piece", "iece"},
      {"!CRYPT!840AB", "AB"},
      {"!CRYPT!", ""},
      {"!crypt!1030403B8834160371D6C1F83B5", "!crypt!1030403B8834160371D6C1F83B5"},
  };
  for (const auto& [value, text] : kCases)
    EXPECT_EQ(DecryptStr(value), text) << value;
}

TEST(PasswordFormat, TakesItsKeyPhrasesFromTheEnvironment) {
  const std::string value = "!CRYPT!209DACADC4AD72B87B1D971D46755B0267E7A5FD4E0";
  EXPECT_NE(DecryptStr(value), "secret");
  setenv("PLOV_KEY_PHRASE_1", "ab", true);
  setenv("PLOV_KEY_PHRASE_2", "xyz", true);
  EXPECT_EQ(DecryptStr(value), "secret");
  unsetenv("PLOV_KEY_PHRASE_1");
  unsetenv("PLOV_KEY_PHRASE_2");
}

TEST(PasswordFormat, EncodesInPiecesWithAFreshSalt) {
  EXPECT_THAT(EncryptStr(std::string(61, 'x')), MatchesRegex("!CRYPT!840[0-9A-F]{136}"));
  EXPECT_THAT(EncryptStr(std::string(62, 'x')),
              MatchesRegex("!CRYPT!840[0-9A-F]{136}!101DB87DA0F3EA654F76C1F83B5"));

  std::string text;
  for (int byte = 255; byte > 0; --byte) {
    text += static_cast<char>(byte);
    ASSERT_EQ(DecryptStr(EncryptStr(text)), text);
  }

  srand(1);
  const int next = rand();
  srand(1);
  EXPECT_GT((std::set{EncryptStr(""), EncryptStr(""), EncryptStr(""), EncryptStr("")}).size(), 1u);
  EXPECT_EQ(rand(), next);
}

TEST(PasswordFormat, NeverHandsOutACutValue) {
  char out[35];
  EXPECT_EQ(NewEncryptStr("12345", out, sizeof out - 1), -1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(NewEncryptStr("12345", out, sizeof out), 1);
  EXPECT_EQ(NewDecryptStr(out, 4), 1);
  EXPECT_STREQ(out, "123");
  EXPECT_EQ(NewDecryptStr(out, sizeof out), 1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(NewDecryptStr(out, sizeof out), -1);

  const std::string longest(292 * 64 + 32 - 3, 'x');
  EXPECT_EQ(DecryptStr(EncryptStr(longest)), longest);
  EXPECT_EQ(EncryptStr(longest + 'x'), "");
}

// The textbook example 133457799BBCDFF1, 0123456789ABCDEF, 85E813540F0AB405, each byte mirrored.
TEST(PLOVDes, NumbersBitsFromTheLeastSignificant) {
  const std::string key = test::fromHex("c82cea9ed93dfb8f");
  std::string block = test::fromHex("80c4a2e691d5b3f7");
  auto* bytes = reinterpret_cast<uint8_t*>(block.data());
  PLOVDes::des(bytes, bytes, reinterpret_cast<const uint8_t*>(key.data()), false);
  EXPECT_EQ(test::toHex(block), "a117c82af0502da0");
}

}  // namespace
