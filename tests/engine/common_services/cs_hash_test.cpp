/*
 * Checks MD5 and SHA-1 digests, as bytes and as text, against known values. Asking for a result
 * finishes the hash, and later updates have no effect until `cs_cleanHash` starts it again.
 */
#include "cs_hash.h"

#include <gtest/gtest.h>

#include <string>

#include "test_files.h"

namespace {

std::string hexOf(CS_HASH* hash) {
  const char* text = "";
  EXPECT_EQ(cs_getHash(hash, nullptr, nullptr, &text), CS_OK);
  return text;
}

TEST(Hash, StaysFinalUntilItIsCleaned) {
  const struct {
    uint32_t type;
    const char* ofNothing;
    const char* ofAbc;
  } cases[] = {
      {5, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
      {0x80000002, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
       "A9993E364706816ABA3E25717850C26C9CD0D89D"},
  };
  for (const auto& [type, ofNothing, ofAbc] : cases) {
    CS_HASH* hash = nullptr;
    ASSERT_EQ(cs_initHashEx(nullptr, type, &hash), CS_OK);
    const cs::HashOwner owner(hash);
    EXPECT_EQ(hexOf(hash), ofNothing);
    EXPECT_EQ(cs_updateHash(hash, "ignored", 7), CS_OK);
    EXPECT_EQ(hexOf(hash), ofNothing);

    EXPECT_EQ(cs_cleanHash(hash), CS_OK);
    EXPECT_EQ(cs_updateHash(hash, "ab", 2), CS_OK);
    uint32_t length = 0;
    // A length without a digest pointer is refused, and this must not finish the hash: the "c"
    // added next still counts.
    EXPECT_EQ(cs_getHash(hash, nullptr, &length, nullptr), -1);
    EXPECT_EQ(cs_updateHash(hash, "c", 1), CS_OK);
    const uint8_t* digest = nullptr;
    ASSERT_EQ(cs_getHash(hash, &digest, &length, nullptr), CS_OK);
    EXPECT_EQ(std::string(digest, digest + length), test::fromHex(ofAbc));
    EXPECT_EQ(hexOf(hash), ofAbc);
  }
}

TEST(Hash, RefusesUnknownAlgorithms) {
  CS_HASH* hash = nullptr;
  EXPECT_EQ(cs_initHashEx(nullptr, 0, &hash), -3);
  EXPECT_EQ(cs_initHashEx(nullptr, 3, &hash), -3);
  // A refused start leaves nothing to release.
  EXPECT_EQ(cs_uninitHash(&hash), -1);
}

}  // namespace
