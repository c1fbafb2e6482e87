// Creating and binding descriptors.
#include "QvSocket.h"

#include "QvLog.h"
#include "os_functions.h"
#include "socket_calls.h"

using namespace sockwerk;

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

int chooseFamily(int family, const QvSocketAddress& local) {
  if (family != AF_UNSPEC)
    return family;
  return local.isInited() ? local.getSiFamily() : defaultFamily();
}

}  // namespace

SOCKET QvSocket::createTcpSocket(int family, const QvSocketAddress& local, bool listening) {
  clearErrno();
  const QvLogPrefixHelper prefix(nullptr, nullptr, "si_family: %d, local_addr: %s, is_listen: %d",
                                 family, local.toString(true).c_str(), listening);
  family = chooseFamily(family, local);
  if (familyConflicts(local, family)) {
    QV_LOG_INF("si_family not match");
    return -1;
  }
  if (family == AF_INET6 && !QvSocketHelper::hasIPv6AddrConfiged()) {
    setLastError(SOCKERR_IPV6NOTSUPPORT);
    QV_LOG_INF("don't support IPv6");
    return -1;
  }

  const SOCKET created = socket(family, SOCK_STREAM, 0);
  if (created < 0) {
    QV_LOG_SYS_ERROR("socket() failed");
    return -1;
  }
  // This also makes a valid descriptor of 0, which a process without standard input may be given.
  const SOCKET fd = ::RelocateDescriptor(created);
  setDefaultOptFor(fd);
  if (listening)
    setOnlyV6SockOpt(fd, false);
  if (local.isInited() && !bind(fd, local)) {
    closeSocket(fd);
    return -1;
  }
  QV_LOG_DBG("socket [%d] created", fd);
  return fd;
}

bool QvSocket::bind(SOCKET fd, const QvSocketAddress& local) {
  clearErrno();
  const QvLogPrefixHelper prefix(nullptr, nullptr, "socket: %d, local_addr: %s", fd,
                                 local.toString(true).c_str());
  const socklen_t length = local.sockaddrLength();
  for (int attempt = 0; length != 0 && attempt < kBindTries; ++attempt) {
    if (tryBind(fd, local, length))
      return true;
    QV_LOG_SYS_ERROR("bind failed for %d times", attempt);
  }
  QV_LOG_INF("bind failed");
  return false;
}

bool QvSocket::tcpCreateSocket(int family, const char* host, unsigned short port) {
  close();
  clearErrno();
  const QvSocketAddress local(host, port, true);
  family = chooseFamily(family, local);
  if (familyConflicts(local, family)) {
    QV_LOG_INF("QvSocket::tcpCreateSocket: error: si_family %d conflict with %s", family, host);
    return false;
  }
  return tcpCreateSocket(family, orWildcard(local, family, port));
}

bool QvSocket::tcpCreateSocket(int family, const QvSocketAddress& local) {
  close();
  clearErrno();
  family = chooseFamily(family, local);
  if (familyConflicts(local, family)) {
    QV_LOG_INF("QvSocket::tcpCreateSocket: error: si_family %d conflict with %s", family,
               local.toString(true).c_str());
    return false;
  }
  m_socket = createTcpSocket(family, local, false);
  setBlockMode(m_socket, m_blockMode);
  return isSockCreated();
}

bool QvSocket::setSockBridge(SOCKET fd, const QvSocketAddress& client) {
  clearErrno();
  if (!IsValid(fd))
    return false;

  const QvLogPrefixHelper prefix(nullptr, nullptr, "socket [%d], addr: %s", fd,
                                 client.toString(true).c_str());
  if (!client.isInited()) {
    QV_LOG_INF("clientAddr not inited");
    return false;
  }
  if (familyConflicts(client, getSockAddr(fd).getSiFamily())) {
    QV_LOG_INF("bind failed for local %s", client.toString(true).c_str());
    return false;
  }
  if (!client.isIPv4Addr() && !client.isIPv6Addr()) {
    QV_LOG_INF("bind failed, unknown localAddr's si_family");
    return false;
  }

  const bool ipv4 = client.isIPv4Addr();
  QvSocketAddress bridged = client;
  bridged.asSockaddr()->sa_family = AF_BRIDGE;
  for (int attempt = 0; attempt < kBindTries; ++attempt) {
    if (tryBind(fd, bridged, client.sockaddrLength())) {
      QV_LOG_DBG(ipv4 ? "bind success on AF_INET" : "bind success on AF_INET6");
      return true;
    }
    QV_LOG_SYS_ERROR(ipv4 ? "bind failed for %d times" : "bind for %d times", attempt);
  }
  QV_LOG_INF("bind failed");
  return false;
}
