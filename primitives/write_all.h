#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace primitives {

// Carries on after short and interrupted writes. On failure `rest` is what was not written.
inline bool writeAll(int fd, std::string_view& rest) {
  while (!rest.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(fd, rest.data(), rest.size()));
    if (count <= 0)
      return false;
    rest.remove_prefix(count);
  }
  return true;
}

}  // namespace primitives
