// The blocking mode and the socket options.
#include "QvSocket.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/time.h>

#include "QvLog.h"
#include "c_text.h"

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

constexpr int kOn = 1;
constexpr size_t kDeviceNameLength = 16;

template <class T>
bool setOption(SOCKET fd, int level, int name, const T& value) {
  return setsockopt(fd, level, name, &value, sizeof value) == 0;
}

template <class T>
bool getOption(SOCKET fd, int level, int name, T& value) {
  socklen_t length = sizeof value;
  return getsockopt(fd, level, name, &value, &length) == 0;
}

timeval wholeSeconds(unsigned seconds) {
  return {.tv_sec = static_cast<time_t>(seconds), .tv_usec = 0};
}

}  // namespace

void QvSocket::setBlockMode(bool block) {
  setBlockMode(m_socket, block);
  m_blockMode = block;
}

void QvSocket::setBlockMode(SOCKET fd, bool block) {
  if (!IsValid(fd))
    return;

  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) {
    QV_LOG_SYS_ERROR("QvSocket::setBlockMode: error: fcntl [%d] F_GETFL failed", fd);
    return;
  }
  const int wanted = block ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
  if (wanted != flags && fcntl(fd, F_SETFL, wanted) < 0)
    QV_LOG_SYS_ERROR("QvSocket::setBlockMode: error: fcntl [%d] F_SETFL %d failed", fd, wanted);
}

bool QvSocket::isBlockMode(SOCKET fd) {
  if (!IsValid(fd))
    return false;

  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0)
    QV_LOG_SYS_ERROR("QvSocket::isBlockMode: error: fcntl [%d] F_GETFL failed", fd);
  return flags >= 0 && (flags & O_NONBLOCK) == 0;
}

int QvSocket::getSockType() const {
  clearErrno();
  int type = 0;
  if (isSockCreated() && !getOption(m_socket, SOL_SOCKET, SO_TYPE, type))
    QV_LOG_SYS_ERROR("QvSocket::getSockType: error: getsockopt [%d] SO_TYPE failed", m_socket);
  return type;
}

void QvSocket::setDefaultOptFor(SOCKET fd) {
  if (!IsValid(fd))
    return;

  const QvErrnoRestoreHelper keepErrno;
  if (!setOption(fd, SOL_SOCKET, SO_KEEPALIVE, kOn)) {
    QV_LOG_SYS_ERROR("QvSocket::setDefaultOptFor: error: socket [%d] SO_KEEPALIVE %d failed", fd,
                     kOn);
  }
  if (!setOption(fd, SOL_SOCKET, SO_REUSEADDR, kOn)) {
    QV_LOG_SYS_ERROR("QvSocket::setDefaultOptFor: error: socket [%d] SO_REUSEADDR %d failed", fd,
                     kOn);
  }
  setOnlyV6SockOpt(fd, true);
}

void QvSocket::setOnlyV6SockOpt(SOCKET fd, bool on) {
  if (getSockAddr(fd).isIPv6Addr())
    setOption<int>(fd, IPPROTO_IPV6, IPV6_V6ONLY, on);
}

bool QvSocket::setTransparentMode(SOCKET fd, bool on) {
  if (!IsValid(fd))
    return false;
  if (setOption<int>(fd, IPPROTO_IP, IP_TRANSPARENT, on))
    return true;

  QV_LOG_SYS_ERROR("QvSocket::setTransparentMode(%d, %d) failed", fd, on);
  return false;
}

bool QvSocket::isTransparentMode(SOCKET fd) {
  int on = 0;
  if (IsValid(fd) && !getOption(fd, IPPROTO_IP, IP_TRANSPARENT, on))
    QV_LOG_SYS_ERROR("QvSocket::isTransparentMode(%d) failed", fd);
  return on != 0;
}

unsigned QvSocket::getRecvTimeoutInBlockMode() const {
  const QvErrnoRestoreHelper keepErrno;
  timeval limit{};
  if (isSockCreated() && !getOption(m_socket, SOL_SOCKET, SO_RCVTIMEO, limit)) {
    QV_LOG_SYS_ERROR(
        "QvSocket::getRecvTimeoutInBlockMode: error: getsockopt [%d] SO_RCVTIMEO failed", m_socket);
  }
  return limit.tv_sec;
}

unsigned QvSocket::getSendTimeoutInBlockMode() const {
  const QvErrnoRestoreHelper keepErrno;
  timeval limit{};
  if (isSockCreated() && !getOption(m_socket, SOL_SOCKET, SO_SNDTIMEO, limit)) {
    QV_LOG_SYS_ERROR(
        "QvSocket::getSendTimeoutInBlockMode: error: getsockopt [%d] SO_SNDTIMEO failed", m_socket);
  }
  return limit.tv_sec;
}

void QvSocket::setRecvTimeoutInBlockMode(unsigned seconds) {
  const QvErrnoRestoreHelper keepErrno;
  if (isSockCreated() && !setOption(m_socket, SOL_SOCKET, SO_RCVTIMEO, wholeSeconds(seconds))) {
    QV_LOG_SYS_ERROR(
        "QvSocket::setRecvTimeoutInBlockMode: error: setsockopt [%d] SO_RCVTIMEO %d failed",
        m_socket, seconds);
  }
}

void QvSocket::setSendTimeoutInBlockMode(unsigned seconds) {
  const QvErrnoRestoreHelper keepErrno;
  if (isSockCreated() && !setOption(m_socket, SOL_SOCKET, SO_SNDTIMEO, wholeSeconds(seconds))) {
    QV_LOG_SYS_ERROR(
        "QvSocket::setSendTimeoutInBlockMode: error: setsockopt [%d] SO_SNDTIMEO %d failed",
        m_socket, seconds);
  }
}

void QvSocket::setTcpCorkStatus(SOCKET fd, bool on) {
  if (IsValid(fd))
    setOption<int>(fd, IPPROTO_TCP, TCP_CORK, on);
}

void QvSocket::setLinger(SOCKET fd) {
  if (IsValid(fd))
    setOption(fd, SOL_SOCKET, SO_LINGER, linger{.l_onoff = kOn, .l_linger = 0});
}

bool QvSocket::setSockMark(SOCKET fd, int mark, int length) {
  if (!IsValid(fd))
    return false;
  // The kernel reads one int, however great the length.
  if (setsockopt(fd, SOL_SOCKET, SO_MARK, &mark, length) == 0)
    return true;

  QV_LOG_SYS_ERROR("QvSocket::setSockMark: error errno=%d", errno);
  return false;
}

void QvSocket::setBindtoDevice(SOCKET fd, const char* device) {
  if (!IsValid(fd))
    return;

  const QvErrnoRestoreHelper keepErrno;
  device = primitives::orEmpty(device);
  QV_LOG_DBG("setBindtoDevice:%s", device);
  char name[2 * kDeviceNameLength] = {};
  primitives::copyText(device, name, kDeviceNameLength + 1);
  QV_LOG_DBG("Device after:%s", name);
  if (!setOption(fd, SOL_SOCKET, SO_BINDTODEVICE, name))
    QV_LOG_SYS_ERROR("error: setsockopt [%d] SO_BINDTODEVICE %s failed", fd, device);
}
