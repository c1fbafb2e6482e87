// Addresses and loopback connections for the tests of the socket library.
#pragma once

#include <fcntl.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "QvSocketPtr.h"

inline void PrintTo(const QvSocketAddress& address, std::ostream* out) {
  *out << address.toString(true);
}

namespace test {

// The resolver refuses this name without asking a server.
inline constexpr char kUnresolvable[] = "no..such";

inline QvSocketAddress ip(const char* literal, unsigned short port = 0) {
  return {literal, port, true};
}

inline unsigned short portOf(const QvSocketPtr& socket) {
  return socket->getSockAddr().getPort();
}

inline bool isOpen(int fd) {
  return fcntl(fd, F_GETFD) >= 0;
}

inline int intOption(int fd, int level, int name) {
  // Stays -1 when getsockopt() fails.
  int value = -1;
  socklen_t length = sizeof value;
  getsockopt(fd, level, name, &value, &length);
  return value;
}

inline QvSocketPtr listenOnLoopback(int backlog = 8) {
  QvSocketPtr listener;
  if (!listener->tcpListenAt(ip("127.0.0.1"), backlog))
    throw std::runtime_error("cannot listen");
  return listener;
}

// Holds a port on which nobody listens.
inline QvSocketPtr reservePort() {
  QvSocketPtr holder;
  if (!holder->tcpCreateSocket(AF_INET, "127.0.0.1", 0))
    throw std::runtime_error("cannot bind");
  return holder;
}

struct Connection {
  Connection() {
    const QvSocketPtr listener = listenOnLoopback();
    // One thread is enough: the kernel completes the connection through the listener's backlog
    // before accept() is called.
    if (!client->tcpConnectTo(listener->getSockAddr(), {}, true))
      throw std::runtime_error("cannot connect");
    server = listener->accept(true);
  }

  QvSocketPtr client;
  QvSocketPtr server;
};

inline std::string receive(const QvSocketPtr& socket, int size) {
  std::string bytes(size, '\0');
  // A negative result counts as 0, so a failure gives an empty string; a short read trims the
  // buffer to what arrived.
  bytes.resize(std::max(socket->recv_buffer(bytes.data(), size, true), 0));
  return bytes;
}

}  // namespace test
