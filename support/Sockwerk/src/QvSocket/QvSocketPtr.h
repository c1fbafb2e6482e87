#pragma once

#include "PLOVMutex.h"
#include "QvSocket.h"

// A reference to a QvSocket. It is never empty: where there is no connection, it holds an idle
// socket. Several threads may re-point one handle, but none may read it meanwhile.
class QvSocketPtr {
 public:
  QvSocketPtr() : m_socket(new QvSocket) {}
  QvSocketPtr(const QvSocketPtr& other) : m_socket(other.m_socket->addRef()) {}
  QvSocketPtr& operator=(const QvSocketPtr& other);
  ~QvSocketPtr();

  // Holds `socket`, or a new one for null. Without `addRef` it takes over the caller's reference.
  void attach(QvSocket* socket, bool addRef);
  void detach() { attach(nullptr, false); }

  QvSocket* operator->() const { return m_socket; }
  QvSocket& operator*() const { return *m_socket; }

  // By descriptor, so all idle sockets are equal.
  bool operator==(const QvSocketPtr& other) const {
    return m_socket->getSocket() == other->getSocket();
  }

 private:
  PLOVMutex m_lock{false};
  QvSocket* m_socket;
};
