#include "binfile_key.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "ascii.h"

namespace cs {
namespace {

// Public, so it only marks a file as ours. Changing it makes every stored file unreadable.
constexpr std::string_view kDefaultKey =
    "35a271b2715a791d421286aa5c5a72c2c04718339362f2a923c1f655a67ebb0320542f356c8c2201";

constexpr size_t kKeyAndIvSize = 32;

void decodeHex(std::string_view digits, uint8_t* bytes) {
  for (size_t at = 0; at < digits.size(); at += 2)
    *bytes++ = ascii::hexValue(digits[at]) * 16 + ascii::hexValue(digits[at + 1]);
}

}  // namespace

std::optional<BinFileKey> loadBinFileKey() {
  const char* const setting = std::getenv("NAVR_PATTERN_KEY");
  const std::string_view digits = setting ? setting : kDefaultKey;
  const auto isHexDigit = [](char c) { return ascii::hexValue(c) >= 0; };
  if (digits.size() != kDefaultKey.size() || !std::ranges::all_of(digits, isHexDigit))
    return std::nullopt;

  BinFileKey key = {};
  decodeHex(digits.substr(0, 2 * kKeyAndIvSize), key.cipherMaterial.data());
  decodeHex(digits.substr(2 * kKeyAndIvSize), key.checkValue.data());
  return key;
}

}  // namespace cs
