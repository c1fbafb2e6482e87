#include "cs_hash.h"

#include <algorithm>
#include <span>
#include <variant>

#include "md5.h"
#include "pool_object.h"
#include "sha1.h"

using primitives::Md5;
using primitives::Sha1;

struct _tagCS_HASH : cs::PoolObject {
  bool isUpperCase = false;
  std::variant<Md5, Sha1> algorithm;
  uint32_t digestLength = 0;  // 0 until the digest is final.
  uint8_t digest[Sha1::kSize] = {};
  char hexText[2 * Sha1::kSize + 1] = {};
};

namespace {

constexpr uint32_t kAlgorithmBits = 3;

void finalise(CS_HASH* hash) {
  std::visit(
      [hash](const auto& algorithm) {
        std::ranges::copy(algorithm.digest(), hash->digest);
        hash->digestLength = algorithm.kSize;
      },
      hash->algorithm);
}

void writeHexText(CS_HASH* hash) {
  const char* const digits = hash->isUpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  char* text = hash->hexText;
  for (const uint8_t byte : std::span(hash->digest, hash->digestLength)) {
    *text++ = digits[byte >> 4];
    *text++ = digits[byte & 15];
  }
  *text = '\0';
}

}  // namespace

int cs_initHashEx(CS_POOL* pool, uint32_t type, CS_HASH** hash) {
  if (!hash)
    return CS_E_FAILED;
  *hash = nullptr;
  const uint32_t algorithm = type & kAlgorithmBits;
  if (algorithm != CS_HASH_MD5 && algorithm != CS_HASH_SHA1)
    return CS_E_UNSUPPORTED;

  auto created = cs::create<CS_HASH>(pool);
  if (!created)
    return CS_E_NO_MEMORY;
  created->isUpperCase = type & CS_HASH_UPPER_CASE;
  if (algorithm == CS_HASH_SHA1)
    created->algorithm = Sha1();
  *hash = created.release();
  return CS_OK;
}

int cs_updateHash(CS_HASH* hash, const void* data, uint32_t length) {
  if (!hash || !data)
    return CS_E_FAILED;
  if (hash->digestLength == 0)
    std::visit([=](auto& algorithm) { algorithm.update(data, length); }, hash->algorithm);
  return CS_OK;
}

int cs_getHash(CS_HASH* hash, const uint8_t** digest, uint32_t* digestLength,
               const char** hexText) {
  if (!hash || (!digest && !hexText))
    return CS_E_FAILED;

  finalise(hash);
  if (digest)
    *digest = hash->digest;
  if (digestLength)
    *digestLength = hash->digestLength;
  if (hexText) {
    writeHexText(hash);
    *hexText = hash->hexText;
  }
  return CS_OK;
}

int cs_cleanHash(CS_HASH* hash) {
  if (!hash)
    return CS_E_FAILED;
  std::visit([](auto& algorithm) { algorithm = {}; }, hash->algorithm);
  hash->digestLength = 0;
  return CS_OK;
}

int cs_uninitHash(CS_HASH** hash) {
  return cs::destroy(hash);
}
