// Texts in fixed buffers, for the socket library and its IP lists. Each writer cuts its text to
// `size` - 1 characters, terminates it and returns `buf`.
#pragma once

#include <string_view>

namespace sockwerk {

inline constexpr std::string_view kBlanks = " \t\r\n";

// Room for a host name or an address, with its port.
inline constexpr int kHostTextSize = 1024;

inline const char* orEmpty(const char* text) {
  return text ? text : "";
}

// `text` may lie inside `buf`.
char* copyText(std::string_view text, char* buf, int size);

// host:port or [host]:port.
char* formatHostAndPort(const char* host, bool bracketed, int port, char* buf, int size);

// The same, but without a port of 0.
char* formatAuthority(const char* host, bool bracketed, int port, char* buf, int size);

}  // namespace sockwerk
