#include "plov_md5.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "byte_order.h"
#include "c_text.h"
#include "md5.h"

using primitives::Md5;

void PLOV_MD5Init(MD5_CTX* ctx) {
  *ctx = std::bit_cast<MD5_CTX>(Md5());
}

void PLOV_MD5Update(MD5_CTX* ctx, const unsigned char* input, unsigned int length) {
  auto md5 = std::bit_cast<Md5>(*ctx);
  md5.update(input, length);
  *ctx = std::bit_cast<MD5_CTX>(md5);
}

void PLOV_MD5Final(unsigned char digest[16], MD5_CTX* ctx) {
  std::memcpy(digest, std::bit_cast<Md5>(*ctx).digest().data(), Md5::kSize);
  *ctx = {};
}

int GetDigestName(const char* name, char* out, int outSize) {
  // Names that were handed out depend on both.
  constexpr std::string_view kPrefix = "Kelpcore::";
  constexpr size_t kMaxHashedLength = 126;
  if (!primitives::hasText(name) || !out || outSize <= 0)
    return -1;

  Md5 md5;
  md5.update(kPrefix.data(), kPrefix.size());
  md5.update(name, strnlen(name, kMaxHashedLength - kPrefix.size()));
  std::snprintf(out, outSize, "%016" PRIx64, primitives::loadBig<uint64_t>(&md5.digest()[4]));
  return 0;
}
