#include "socket_text.h"

#include <algorithm>
#include <cstdio>

namespace sockwerk {

char* formatHostAndPort(const char* host, bool bracketed, int port, char* buf, int size) {
  std::snprintf(buf, std::max(size, 0), bracketed ? "[%s]:%d" : "%s:%d", host, port);
  return buf;
}

char* formatAuthority(const char* host, bool bracketed, int port, char* buf, int size) {
  if (port != 0)
    return formatHostAndPort(host, bracketed, port, buf, size);

  std::snprintf(buf, std::max(size, 0), bracketed ? "[%s]" : "%s", host);
  return buf;
}

}  // namespace sockwerk
