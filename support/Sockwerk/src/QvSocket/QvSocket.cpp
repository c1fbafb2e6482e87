// The lifetime of a socket, and what can be asked about it.
#include "QvSocket.h"

#include <unistd.h>

#include <cstdlib>

#include "PLOVLock.h"
#include "QvLog.h"
#include "c_text.h"
#include "os_functions.h"

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

thread_local int last_socket_err = SOCKERR_OK;

QvSocketAddress queryAddress(SOCKET fd, int (*query)(int, sockaddr*, socklen_t*)) {
  QvSocketAddress address;
  socklen_t length = QvSocketAddress::kCapacity;
  if (!QvSocket::IsValid(fd) || query(fd, address.asSockaddr(), &length) != 0)
    return {};
  return address.unmapped();
}

}  // namespace

QvSocket::~QvSocket() {
  if (m_autoClose)
    closeSocket(m_socket);
}

QvSocket* QvSocket::addRef() {
  const PLOVLock lock(m_refCountLock);
  if (m_refCount <= 0) {
    QV_LOG_ERR("QvSocket::addRef memory error");
    std::abort();
  }
  ++m_refCount;
  return this;
}

int QvSocket::release() {
  int remaining = 0;
  {
    const PLOVLock lock(m_refCountLock);
    if (m_refCount <= 0) {
      QV_LOG_ERR("QvSocket::release() memory error");
      std::abort();
    }
    remaining = --m_refCount;
    if (remaining == 0)
      close_by_auto_flag();
  }
  if (remaining == 0 && m_deleteOnZero)
    delete this;
  return remaining;
}

void QvSocket::attach(SOCKET fd, bool autoClose) {
  close_by_auto_flag();
  m_socket = fd;
  m_autoClose = autoClose;
  m_state = State::kReady;
  m_blockMode = isBlockMode(fd);
  clearErrno();
}

SOCKET QvSocket::detach() {
  const SOCKET fd = m_socket;
  clear();
  clearErrno();
  return fd;
}

void QvSocket::clear() {
  m_socket = -1;
  m_autoClose = true;
  m_peerHostName.clear();
  m_state = State::kIdle;
}

void QvSocket::close() {
  closeSocket(m_socket);
  clear();
}

void QvSocket::close_by_auto_flag() {
  if (m_autoClose)
    closeSocket(m_socket);
  clear();
}

void QvSocket::closeSocket(SOCKET fd) {
  if (!IsValid(fd))
    return;

  const QvErrnoRestoreHelper keepErrno;
  QV_LOG_DBG("QvSocket::closeSocket: sock = [%d]", fd);
  ::close(fd);
}

void QvSocket::shutdown(SOCKET fd, bool read, bool write) {
  if (!IsValid(fd) || (!read && !write))
    return;

  const QvErrnoRestoreHelper keepErrno;
  ::shutdown(fd, !write ? SHUT_RD : !read ? SHUT_WR : SHUT_RDWR);
}

void QvSocket::becomeReady() {
  m_state = State::kReady;
  setBlockMode(m_socket, m_blockMode);
}

int QvSocket::getLastError() {
  return last_socket_err;
}

void QvSocket::setLastError(int code) {
  last_socket_err = code;
  if (code == SOCKERR_OK)
    errno = 0;
}

SOCKET QvSocket::RelocateDescriptor(SOCKET fd) {
  return IsValid(fd) ? ::RelocateDescriptor(fd) : fd;
}

QvSocketAddress QvSocket::getSockAddr(SOCKET fd) {
  return queryAddress(fd, getsockname);
}

QvSocketAddress QvSocket::getPeerAddr(SOCKET fd) {
  return queryAddress(fd, getpeername);
}

const char* QvSocket::getPeerHostName() {
  if (m_peerHostName.empty())
    m_peerHostName = getPeerAddr().toHostName(false);
  return m_peerHostName.c_str();
}

void QvSocket::setPeerHostName(const char* name) {
  m_peerHostName = primitives::orEmpty(name);
}
