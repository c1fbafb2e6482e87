// The digits of Base64, RFC 4648, and its encoder. Decoders differ in what they forgive, so each
// user has its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace base64 {

inline constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPad = '=';

// The six bits of a digit, or -1.
constexpr int digitValue(char c) {
  const size_t value = kAlphabet.find(c);
  return value == std::string_view::npos ? -1 : static_cast<int>(value);
}

constexpr size_t encodedLength(size_t length) {
  return (length + 2) / 3 * 4;
}

// Writes encodedLength(data.size()) characters, and no terminator.
constexpr void encode(std::string_view data, char* out) {
  while (!data.empty()) {
    const size_t count = std::min<size_t>(data.size(), 3);
    uint32_t bits = 0;
    for (size_t i = 0; i < count; ++i)
      bits |= static_cast<uint8_t>(data[i]) << (16 - 8 * i);
    for (size_t i = 0; i < 4; ++i)
      *out++ = i <= count ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : kPad;
    data.remove_prefix(count);
  }
}

}  // namespace base64
