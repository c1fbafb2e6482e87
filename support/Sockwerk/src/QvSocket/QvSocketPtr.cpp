#include "QvSocketPtr.h"

#include <utility>

#include "PLOVLock.h"

QvSocketPtr& QvSocketPtr::operator=(const QvSocketPtr& other) {
  if (this != &other)
    attach(other.m_socket, true);
  return *this;
}

QvSocketPtr::~QvSocketPtr() {
  m_socket->release();
}

void QvSocketPtr::attach(QvSocket* socket, bool addRef) {
  const PLOVLock lock(m_lock);
  // The new reference comes first, since it may be to the socket that is about to be released.
  if (!socket)
    socket = new QvSocket;
  else if (addRef)
    socket->addRef();
  std::exchange(m_socket, socket)->release();
}
