// Addresses as text in fixed buffers. Each writer cuts its text to `size` - 1 characters,
// terminates it and returns `buf`.
#pragma once

#include <string_view>

namespace sockwerk {

inline constexpr std::string_view kBlanks = " \t\r\n";

// Room for a host name or an address, with its port.
inline constexpr int kHostTextSize = 1024;

// host:port or [host]:port.
char* formatHostAndPort(const char* host, bool bracketed, int port, char* buf, int size);

// The same, but without a port of 0.
char* formatAuthority(const char* host, bool bracketed, int port, char* buf, int size);

}  // namespace sockwerk
