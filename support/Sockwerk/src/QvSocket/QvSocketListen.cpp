// Listening, accepting and waiting.
#include "QvSocket.h"

#include <algorithm>
#include <climits>

#include "QvLog.h"
#include "QvSocketPtr.h"
#include "c_text.h"
#include "os_functions.h"
#include "socket_calls.h"

using namespace sockwerk;

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

// As pollOnce, for a client on a valid listener.
int pollForClient(SOCKET listener, int timeoutMs, const char* operation) {
  const int events = pollOnce(listener, POLLIN, timeoutMs);
  if (events < 0)
    QV_LOG_SYS_ERROR_AS(operation, "QvSocket::acceptable: failed, socket: %d", listener);
  return events;
}

bool isReadable(int events) {
  return events > 0 && (events & POLLIN) != 0;
}

}  // namespace

bool QvSocket::listen(SOCKET fd, int backlog) {
  clearErrno();
  if (::listen(fd, backlog) == 0)
    return true;

  QV_LOG_SYS_ERROR("QvSocket::listen: error: socket [%d] listen failed", fd);
  return false;
}

bool QvSocket::tcpListenAt(const QvSocketAddress& local, int backlog) {
  clearErrno();
  const QvLogPrefixHelper prefix(nullptr, nullptr, "localAddr %s", local.toString(false).c_str());
  QV_LOG_DBG("%s", "");
  if (isInState(State::kIdle))
    return listenOnPreparedSocket(local, backlog, __func__);

  close();
  if (!local.isInited()) {
    QV_LOG_INF("localAddr is not Inited");
    return false;
  }
  QV_LOG_DBG("need to create socket");
  m_socket = createTcpSocket(local.getSiFamily(), {}, true);
  if (isSockCreated() && !bind(m_socket, local))
    close();
  return listenOnNewSocket(backlog, __func__);
}

bool QvSocket::tcpListenAt(unsigned short port, int backlog, const char* localHost) {
  const QvLogPrefixHelper prefix(nullptr, nullptr, "localAddr %s:%d",
                                 primitives::orEmpty(localHost), port);
  QV_LOG_DBG("%s", "");
  close();
  clearErrno();

  const QvSocketAddress given(localHost, port, true);
  // Only a caller who names no address asks for all of them.
  if (!given.isInited() && primitives::hasText(localHost)) {
    QV_LOG_ERR("localAddr is not a numeric address");
    return false;
  }
  const QvSocketAddress local =
      given.isInited() ? given : QvSocketAddress::wildcard(defaultFamily(), port);
  QV_LOG_DBG("create socket family %d", local.getSiFamily());
  m_socket = createTcpSocket(local.getSiFamily(), local, true);
  if (!isSockCreated() && !given.isInited())
    QV_LOG_ERR("socket family %d create failed", local.getSiFamily());
  return listenOnNewSocket(backlog, __func__);
}

bool QvSocket::tcpListenAtLocalHost(unsigned short port, int backlog) {
  const QvLogPrefixHelper prefix(nullptr, nullptr, "localAddr :%d", port);
  QV_LOG_DBG("%s", "");
  close();
  clearErrno();

  const int family = defaultFamily();
  QV_LOG_DBG("create socket family %d", family);
  m_socket = createTcpSocket(family, loopbackAddress(family, port), true);
  return listenOnNewSocket(backlog, __func__);
}

bool QvSocket::listenOnNewSocket(int backlog, const char* operation) {
  if (!isSockCreated() || !listen(m_socket, backlog)) {
    close();
    return false;
  }
  QV_LOG_AS(operation, kLogDbg, "socket [%d] listen success", m_socket);
  becomeReady();
  return true;
}

bool QvSocket::listenOnPreparedSocket(const QvSocketAddress& local, int backlog,
                                      const char* operation) {
  const QvSocketAddress current = getSockAddr();
  const std::string text = current.toString(true);
  const bool isBound = current.hasIPorPort();
  if (familyConflicts(local, current.getSiFamily())) {
    QV_LOG_AS(operation, kLogInf, "addr %s, si_family conflict, need close socket %d", text.c_str(),
              m_socket);
    return false;
  }
  if (portsConflict(local, current)) {
    QV_LOG_AS(operation, kLogInf, "addr %s, Port conflict, need close socket %d", text.c_str(),
              m_socket);
    return false;
  }
  if (isBound && local.hasIP() && !local.isSameAddr(current, false)) {
    QV_LOG_AS(operation, kLogInf, "addr %s, IP conflict, need close socket %d", text.c_str(),
              m_socket);
    return false;
  }
  if (!isBound && !local.isInited()) {
    QV_LOG_AS(operation, kLogInf, "localAddr is not Inited");
    return false;
  }

  QV_LOG_AS(operation, kLogDbg,
            isBound ? "reuse socket [%d] to listen" : "reuse socket [%d] to bind", m_socket);
  if ((!isBound && !bind(m_socket, local)) || !listen(m_socket, backlog))
    return false;

  becomeReady();
  return true;
}

bool QvSocket::acceptable(SOCKET listener, bool wait) {
  clearErrno();
  return IsValid(listener) &&
         isReadable(pollForClient(listener, wait ? kDefaultTimeoutMs : 0, __func__));
}

bool QvSocket::acceptable(bool wait) {
  clearErrno();
  if (!isSockCreated())
    return false;

  const int events = pollForClient(m_socket, wait ? toPollTimeout(m_timeoutMs) : 0, __func__);
  if (events == 0)
    setLastError(SOCKERR_TMOUT);
  return isReadable(events);
}

QvSocketPtr QvSocket::accept(SOCKET listener) {
  QvSocketPtr client;
  clearErrno();
  const SOCKET fd = ::accept(listener, nullptr, nullptr);
  if (fd < 0) {
    if (errno != EAGAIN)
      QV_LOG_SYS_ERROR("QvSocket::accept: error: sock [%d] failed", listener);
    return client;
  }

  client->m_socket = ::RelocateDescriptor(fd);
  client->m_state = State::kReady;
  client->setDefaultOptFor();
  QV_LOG_DBG("QvSocket::accept: client sock [%d], server sock[%d], from %s", client->m_socket,
             listener, client->getPeerAddr().toString(true).c_str());
  return client;
}

QvSocketPtr QvSocket::accept(bool wait) {
  if (wait || m_blockMode) {
    while (!acceptable(true)) {
      if (getLastError() != SOCKERR_TMOUT)
        return {};
    }
  }
  return accept_sock();
}

QvSocketPtr QvSocket::accept_sock() const {
  if (!isSockCreated())
    return {};
  return accept(m_socket);
}

bool QvSocket::waitSocket(SOCKET fd, bool read, bool write, int seconds, int& events) {
  events = 0;
  if (!IsValid(fd))
    return false;

  const int timeoutMs = seconds < 0 ? kNoTimeLimit : std::min(seconds, INT_MAX / 1000) * 1000;
  const int found = pollOnce(fd, (read ? POLLIN : 0) | (write ? POLLOUT : 0), timeoutMs);
  if (found < 0 || (found & (POLLIN | POLLOUT)) == 0)
    return false;

  events = found;
  return true;
}
