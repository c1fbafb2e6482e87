// The secret that the writer and the reader of a section container share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "binfile_format.h"

namespace cs {

struct BinFileKey {
  std::array<uint8_t, 33> cipherMaterial;  // Key, IV, and a zero to chain across calls.
  CheckValue checkValue;
};

// From NAVR_PATTERN_KEY, or the default when that is unset. Nothing when it is malformed.
std::optional<BinFileKey> loadBinFileKey();

}  // namespace cs
