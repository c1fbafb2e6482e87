// Numbers in a fixed byte order, at any alignment.
#pragma once

#include <bit>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace primitives {

// The loads and stores below copy bytes unchanged, which gives little-endian numbers only where
// the machine itself is little-endian.
static_assert(std::endian::native == std::endian::little);

template <class T>
concept Number = std::is_arithmetic_v<T>;

template <Number T>
T loadLittle(const void* bytes) {
  T value;
  // Copying is valid at any address, where reading through a cast pointer would need T's
  // alignment.
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The value's type takes no part in deduction, so a caller must name T and with it the width
// written.
template <Number T>
void storeLittle(void* bytes, std::type_identity_t<T> value) {
  std::memcpy(bytes, &value, sizeof value);
}

template <std::unsigned_integral T>
constexpr T swapBytes(T value) {
  if constexpr (sizeof(T) == 2)
    return __builtin_bswap16(value);
  else if constexpr (sizeof(T) == 4)
    return __builtin_bswap32(value);
  else
    return __builtin_bswap64(value);
}

template <std::unsigned_integral T>
T loadBig(const void* bytes) {
  return swapBytes(loadLittle<T>(bytes));
}

template <std::unsigned_integral T>
void storeBig(void* bytes, std::type_identity_t<T> value) {
  storeLittle<T>(bytes, swapBytes(value));
}

}  // namespace primitives
