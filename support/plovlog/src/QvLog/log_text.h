// The pieces from which the log builds its lines, without allocating.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

namespace plovlog {

// A record, and a line of the log, with its terminator.
inline constexpr size_t kLineSize = 4096;

inline const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Fills a buffer from its start, keeps it terminated, and drops what does not fit.
class TextWriter {
 public:
  explicit TextWriter(std::span<char> buffer) : m_room(buffer) { m_room[0] = '\0'; }

  [[gnu::format(printf, 2, 0)]] void appendV(const char* fmt, va_list args) {
    const int length = std::vsnprintf(m_room.data(), m_room.size(), fmt, args);
    m_room = m_room.subspan(std::min<size_t>(std::max(length, 0), m_room.size() - 1));
    m_room[0] = '\0';
  }

  [[gnu::format(printf, 2, 3)]] void append(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    appendV(fmt, args);
    va_end(args);
  }

 private:
  std::span<char> m_room;
};

}  // namespace plovlog
