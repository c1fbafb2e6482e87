#include "block_digest.h"

#include <gtest/gtest.h>

#include <string>

#include "md5.h"
#include "sha1.h"
#include "test_files.h"

namespace {

template <class Algorithm>
std::string digestInPieces(std::string_view text, size_t pieceSize) {
  Algorithm algorithm;
  for (size_t at = 0; at < text.size(); at += pieceSize)
    algorithm.update(&text[at], std::min(pieceSize, text.size() - at));
  const auto digest = algorithm.digest();
  return test::toHex(std::string(digest.begin(), digest.end()));
}

// The texts of RFC 1321 and FIPS 180-1, then the lengths at which the padding changes its shape.
TEST(BlockDigest, GivesTheStandardDigestsHoweverTheInputIsCut) {
  const struct {
    std::string text;
    const char* md5;
    const char* sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
       "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "8215ef0796a20bcaaae116d3876c664a", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
       "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65",
       "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5",
       "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367",
       "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
  };
  for (const auto& [text, md5, sha1] : cases) {
    for (const size_t pieceSize : {1, 63, 64, 65, 1000000}) {
      SCOPED_TRACE(testing::Message() << text.size() << " bytes in pieces of " << pieceSize);
      EXPECT_EQ(digestInPieces<primitives::Md5>(text, pieceSize), md5);
      EXPECT_EQ(digestInPieces<primitives::Sha1>(text, pieceSize), sha1);
    }
  }
}

}  // namespace
