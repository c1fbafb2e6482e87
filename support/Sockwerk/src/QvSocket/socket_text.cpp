#include "socket_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sockwerk {

char* copyText(std::string_view text, char* buf, int size) {
  if (size <= 0)
    return buf;

  const size_t length = std::min<size_t>(text.size(), size - 1);
  if (length > 0)
    std::memmove(buf, text.data(), length);
  buf[length] = '\0';
  return buf;
}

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
