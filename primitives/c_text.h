// C strings that may be null, and callers' buffers of a fixed size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace primitives {

inline bool hasText(const char* text) {
  return text && *text;
}

inline const char* orEmpty(const char* text) {
  return text ? text : "";
}

// Copies what fits of `text`, which may lie inside `buf`, with a terminator; nothing at all when
// `size` is 0 or less. Returns `buf`.
inline char* copyText(std::string_view text, char* buf, int64_t size) {
  if (size <= 0)
    return buf;

  const size_t length = std::min<uint64_t>(text.size(), size - 1);
  if (length > 0)
    std::memmove(buf, text.data(), length);
  buf[length] = '\0';
  return buf;
}

}  // namespace primitives
