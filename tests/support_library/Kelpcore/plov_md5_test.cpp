#include "plov_md5.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

std::string md5InPieces(const std::string& text, size_t pieceSize) {
  MD5_CTX context;
  PLOV_MD5Init(&context);
  for (size_t at = 0; at < text.size(); at += pieceSize) {
    PLOV_MD5Update(&context, reinterpret_cast<const unsigned char*>(&text[at]),
                   std::min(pieceSize, text.size() - at));
  }
  unsigned char digest[16];
  PLOV_MD5Final(digest, &context);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&context), sizeof context), std::string(88, '\0'));
  return test::toHex(std::string(digest, digest + 16));
}

TEST(PlovMd5, GivesTheDigestsOfMd5sum) {
  EXPECT_EQ(md5InPieces("", 1), "d41d8cd98f00b204e9800998ecf8427e");
  for (const size_t size : {1, 63, 64, 65})
    EXPECT_EQ(md5InPieces(std::string(200, 'a'), size), "887f30b43b2867f4a9accceee7d16e6c");
}

TEST(PlovMd5, MakesShortNames) {
  char out[32];
  EXPECT_EQ(GetDigestName("proxy", out, sizeof out), 0);
  EXPECT_STREQ(out, "74ea7f830e1e3fb1");
  EXPECT_EQ(GetDigestName(std::string(500, 'n').c_str(), out, 8), 0);
  EXPECT_STREQ(out, "eaa30b0");
  EXPECT_EQ(GetDigestName("", out, sizeof out), -1);
  EXPECT_EQ(GetDigestName("proxy", out, 0), -1);
}

}  // namespace
