// Connecting. A time limit is kept by connecting without blocking and then polling.
#include "QvSocket.h"

#include "QvLog.h"
#include "c_text.h"
#include "socket_calls.h"

using namespace sockwerk;

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

enum class Progress { kConnected, kUnderWay, kFailed };

Progress tryConnect(SOCKET fd, const QvSocketAddress& dest, bool block) {
  QvSocket::setBlockMode(fd, block);
  QvSocket::clearErrno();
  if (connect(fd, dest.asSockaddr(), dest.sockaddrLength()) == 0)
    return Progress::kConnected;
  return errno == EINPROGRESS ? Progress::kUnderWay : Progress::kFailed;
}

// A socket without a peer is still connecting or has failed to; a peek tells which.
Progress checkConnect(SOCKET fd) {
  if (QvSocket::getPeerAddr(fd).isInited())
    return Progress::kConnected;
  if (errno != ENOTCONN)
    return Progress::kFailed;

  // A refused connect gives its error once, and from then on the end of a stream.
  char bytes[10];
  if (const ssize_t count = recv(fd, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT); count >= 0)
    return count > 0 ? Progress::kConnected : Progress::kFailed;
  return errno == EINPROGRESS || errno == EAGAIN ? Progress::kUnderWay : Progress::kFailed;
}

}  // namespace

bool QvSocket::connectWithTimeOut(SOCKET fd, const QvSocketAddress& dest, int timeoutMs) {
  const bool wasBlocking = isBlockMode(fd);
  const Progress progress = tryConnect(fd, dest, false);
  if (progress == Progress::kFailed) {
    const QvLogPrefixHelper prefix(nullptr, nullptr, "sock: %d, addr: %s, timeout: %d ms", fd,
                                   dest.toString(true).c_str(), timeoutMs);
    QV_LOG_SYS_ERROR("connect failed");
    return false;
  }
  if (progress == Progress::kConnected) {
    setBlockMode(fd, wasBlocking);
    return true;
  }

  const int events = pollOnce(fd, POLLIN | POLLOUT, toPollTimeout(timeoutMs));
  if (events == 0) {
    const QvLogPrefixHelper prefix(__FILE__, __func__, "sock: %d, addr: %s, timeout: %d ms", fd,
                                   dest.toString(true).c_str(), timeoutMs);
    errno = ETIMEDOUT;
    QV_LOG_SYS_ERROR("connect timeout");
    return false;
  }

  int error = 0;
  socklen_t length = sizeof error;
  if (events < 0 || (events & (POLLIN | POLLOUT)) == 0 ||
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
    return false;

  setBlockMode(fd, wasBlocking);
  errno = error;
  return error == 0;
}

bool QvSocket::tcpConnectTo(SOCKET fd, const QvSocketAddress& dest, bool wait) {
  if (fd < 0 || !dest.isInited())
    return false;

  clearErrno();
  const QvLogPrefixHelper prefix(nullptr, nullptr, "sock: %d, dest %s, wait %d", fd,
                                 dest.toString(true).c_str(), wait);
  if (const QvSocketAddress local = getSockAddr(fd); local.getSiFamily() != dest.getSiFamily()) {
    QV_LOG_INF("socket at %s conflict with dest", local.toString(true).c_str());
    return false;
  }
  if (wait) {
    if (!connectWithTimeOut(fd, dest, kDefaultTimeoutMs)) {
      QV_LOG_INF("connect failed");
      return false;
    }
    QV_LOG_DBG("is connected");
    return true;
  }

  const bool wasBlocking = isBlockMode(fd);
  const Progress progress = tryConnect(fd, dest, false);
  if (progress == Progress::kConnected) {
    QV_LOG_DBG("is connected");
    setBlockMode(fd, wasBlocking);
  } else if (progress == Progress::kUnderWay) {
    QV_LOG_DBG("is connecting");
    errno = EAGAIN;
  } else {
    QV_LOG_SYS_ERROR("connect failed");
  }
  return progress != Progress::kFailed;
}

bool QvSocket::tcpConnectTo(const QvSocketAddress& dest, const QvSocketAddress& local, bool wait) {
  clearErrno();
  const QvLogPrefixHelper prefix(nullptr, nullptr, "dest %s, local %s, wait %d",
                                 dest.toString(true).c_str(), local.toString(true).c_str(), wait);
  if (familyConflicts(local, dest.getSiFamily())) {
    QV_LOG_INF("si_family conflict");
    return false;
  }

  const char* operation = __func__;
  const auto connectTo = [&] {
    return wait ? connectAndWait(dest, operation) : startConnect(dest, operation);
  };
  if (isInState(State::kIdle))
    return fitPreparedSocket(dest, local, operation) && connectTo();

  close();
  m_socket = createTcpSocket(dest.getSiFamily(), {}, false);
  if (isSockCreated() && (!local.isInited() || bind(m_socket, local)) && connectTo())
    return true;

  close();
  return false;
}

bool QvSocket::fitPreparedSocket(const QvSocketAddress& dest, const QvSocketAddress& local,
                                 const char* operation) {
  const QvSocketAddress current = getSockAddr();
  const std::string text = current.toString(true);
  if (current.getSiFamily() != dest.getSiFamily()) {
    QV_LOG_AS(operation, kLogInf, "socket [%d] at %s conflict with dest, need close it first",
              m_socket, text.c_str());
    return false;
  }
  if (portsConflict(local, current)) {
    QV_LOG_AS(operation, kLogInf,
              "socket [%d] at %s conflict with local's port, need close it first", m_socket,
              text.c_str());
    return false;
  }
  if (local.hasIP() && current.hasIP() && !local.isSameAddr(current, false)) {
    QV_LOG_AS(operation, kLogInf, "socket [%d] at %s conflict with local's IP, need close it first",
              m_socket, text.c_str());
    return false;
  }
  return current.hasIPorPort() || !local.isInited() || bind(m_socket, local);
}

bool QvSocket::connectAndWait(const QvSocketAddress& dest, const char* operation) {
  if (m_timeoutMs <= 0) {
    if (tryConnect(m_socket, dest, true) != Progress::kConnected) {
      QV_LOG_SYS_ERROR_AS(operation, "connect [%d] failed", m_socket);
      return false;
    }
  } else if (!connectWithTimeOut(m_socket, dest, m_timeoutMs)) {
    if (errno == ETIMEDOUT)
      setLastError(SOCKERR_TMOUT);
    QV_LOG_AS(operation, kLogInf, "socket [%d] connect failed", m_socket);
    return false;
  }
  QV_LOG_AS(operation, kLogDbg, "socket [%d] connected", m_socket);
  becomeReady();
  return true;
}

bool QvSocket::startConnect(const QvSocketAddress& dest, const char* operation) {
  const Progress progress = tryConnect(m_socket, dest, false);
  if (progress == Progress::kConnected) {
    QV_LOG_AS(operation, kLogDbg, "socket [%d] connect success", m_socket);
    becomeReady();
  } else if (progress == Progress::kUnderWay) {
    QV_LOG_AS(operation, kLogDbg, "socket [%d] is connecting", m_socket);
    m_state = State::kConnecting;
    errno = EAGAIN;
  } else {
    QV_LOG_SYS_ERROR_AS(operation, "connect [%d] failed", m_socket);
  }
  return progress != Progress::kFailed;
}

bool QvSocket::tcpConnectTo(const std::vector<QvSocketAddress>& list, bool wait) {
  close();
  return tcpConnectTo(QvSocketHelper::getPreferedAddr(list), {}, wait);
}

bool QvSocket::tcpConnectTo(const char* host, unsigned short port, bool wait, const char* localHost,
                            unsigned short localPort) {
  // Copied first: `host` may be the peer host name that closing empties.
  const std::string name = primitives::orEmpty(host);
  close();
  if (name.empty() || port == 0)
    return false;

  std::vector<QvSocketAddress> addresses;
  QvSocketHelper::getHostAddr(name.c_str(), port, addresses, false);
  if (addresses.empty())
    return false;

  const QvSocketAddress local(localHost, localPort, true);
  const QvSocketAddress& dest = QvSocketHelper::getPreferedAddr(addresses, local.getSiFamily());
  if (!tcpConnectTo(dest, orWildcard(local, dest.getSiFamily(), localPort), wait))
    return false;

  m_peerHostName = name;
  return true;
}

bool QvSocket::isTcpConnected(SOCKET fd, bool& failed) {
  failed = true;
  clearErrno();
  if (!IsValid(fd))
    return false;

  const Progress progress = checkConnect(fd);
  failed = progress == Progress::kFailed;
  if (failed)
    QV_LOG_INF("QvSocket::isTcpConnected: error: socket [%d] connect failed", fd);
  else if (progress == Progress::kUnderWay)
    errno = EAGAIN;
  return progress == Progress::kConnected;
}

bool QvSocket::isTcpConnected(bool check, bool& failed) {
  clearErrno();
  if (check && isInState(State::kConnecting)) {
    if (isTcpConnected(m_socket, failed)) {
      QV_LOG_DBG("QvSocket::isTcpConnected: socket [%d] connected", m_socket);
      becomeReady();
    } else if (failed) {
      m_state = State::kConnectFailed;
    }
  }
  failed = !isConnReady() && !isInState(State::kConnecting);
  return isConnReady();
}

bool QvSocket::isTcpConnecting(bool check) {
  bool failed = false;
  if (check && isInState(State::kConnecting))
    isTcpConnected(true, failed);
  return isInState(State::kConnecting);
}

bool QvSocket::isStillConnected(SOCKET fd) {
  if (!IsValid(fd))
    return false;

  const int events = pollOnce(fd, POLLIN, 0);
  if (events == 0)
    return true;
  if (events < 0 || (events & (POLLERR | POLLHUP | POLLNVAL)) != 0)
    return false;

  char bytes[4];
  return ::recv(fd, bytes, sizeof bytes, MSG_PEEK) > 0;
}
