// A slice of text that someone else owns, and what a hash container needs to use it as a key.
#pragma once

#include <cstdint>
#include <string_view>

struct _tagSIZED_STR {
  const char* data;  // Not terminated.
  uint32_t length;

  static constexpr _tagSIZED_STR of(std::string_view text) {
    return {text.data(), static_cast<uint32_t>(text.size())};
  }
  constexpr std::string_view view() const { return {data, length}; }
};
using SIZED_STR = _tagSIZED_STR;

// djb2 over signed bytes, 32 bits wide in every build.
struct _tagSIZED_STR_HASH {
  constexpr uint32_t operator()(SIZED_STR text) const {
    uint32_t hash = 5381;
    for (const char c : text.view())
      hash = hash * 33 + static_cast<signed char>(c);
    return hash;
  }
};
using SIZED_STR_HASH = _tagSIZED_STR_HASH;

struct _tagSIZED_STR_EQ {
  constexpr bool operator()(SIZED_STR a, SIZED_STR b) const { return a.view() == b.view(); }
};
using SIZED_STR_EQ = _tagSIZED_STR_EQ;
