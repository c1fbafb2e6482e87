// What the files of QvSocket share.
#pragma once

#include <poll.h>

#include "QvSocket.h"
#include "QvSocketHelper.h"

namespace sockwerk {

inline constexpr int kNoTimeLimit = -1;

// The events that one poll of `fd` reports: 0 when the time runs out, -1 when it fails.
inline int pollOnce(SOCKET fd, short events, int timeoutMs) {
  pollfd request{.fd = fd, .events = events, .revents = 0};
  return poll(&request, 1, timeoutMs) < 0 ? -1 : request.revents;
}

// A socket's time-out of 0 means no limit, where poll would not wait at all.
inline int toPollTimeout(int timeoutMs) {
  return timeoutMs > 0 ? timeoutMs : kNoTimeLimit;
}

inline bool tryBind(SOCKET fd, const QvSocketAddress& address, socklen_t length) {
  QvSocket::clearErrno();
  return ::bind(fd, address.asSockaddr(), length) == 0;
}

inline int defaultFamily() {
  return QvSocketHelper::hasIPv6AddrConfiged() ? AF_INET6 : AF_INET;
}

inline QvSocketAddress loopbackAddress(int family, unsigned short port) {
  return QvSocketAddress::fromLiteral(family == AF_INET6 ? "::1" : "127.0.0.1", port);
}

// A port without an address asks for that port on every address of the family.
inline QvSocketAddress orWildcard(const QvSocketAddress& local, int family, unsigned short port) {
  return local.isInited() || port == 0 ? local : QvSocketAddress::wildcard(family, port);
}

// An uninitialised address fits every family, and port 0 every port.
inline bool familyConflicts(const QvSocketAddress& address, int family) {
  return address.isInited() && address.getSiFamily() != family;
}

inline bool portsConflict(const QvSocketAddress& a, const QvSocketAddress& b) {
  return a.getPort() != 0 && b.getPort() != 0 && a.getPort() != b.getPort();
}

}  // namespace sockwerk
