#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <string_view>

// One IPv4, IPv6 or UNIX socket address, or none (family 0). A plain value.
//
// A text form that takes `buf` writes at most `size` - 1 characters and a terminator there, and
// returns `buf`. One whose name ends in 2 returns a buffer of the calling thread, which is valid
// until that thread calls the same function again.
class QvSocketAddress {
 public:
  QvSocketAddress() = default;
  QvSocketAddress(const sockaddr_in& address);
  QvSocketAddress(const sockaddr_in6& address);

  // A UNIX address. The path must not be null, and is cut at 108 bytes.
  explicit QvSocketAddress(const char* path);
  QvSocketAddress& operator=(const char* path);

  // The preferred address of `host`, or none. With `numericOnly`, no name is looked up.
  QvSocketAddress(const char* host, unsigned short port, bool numericOnly);

  // The address that stands for every interface of `family`.
  static QvSocketAddress wildcard(int family, unsigned short port);

  // From the 4 bytes of AF_INET or the 16 of AF_INET6, in network order; otherwise none.
  static QvSocketAddress fromIPBytes(int family, std::string_view bytes, unsigned short port);

  // From a dotted quad or an IPv6 literal with nothing around it; otherwise none.
  static QvSocketAddress fromLiteral(const char* text, unsigned short port);

  void clear() { m_storage = {}; }

  int getSiFamily() const { return m_storage.ss_family; }
  bool isInited() const { return getSiFamily() != AF_UNSPEC; }
  bool isIPv4Addr() const { return getSiFamily() == AF_INET; }
  bool isIPv6Addr() const { return getSiFamily() == AF_INET6; }
  bool isUNIXAddr() const { return getSiFamily() == AF_UNIX; }

  // In host order. Only IPv4 and IPv6 addresses have a port.
  unsigned short getPort() const;
  void setPort(unsigned short port);

  // The 4 or 16 bytes of the IP in network order; empty for other families.
  std::string_view ipBytes() const;

  // An IPv4 address as a number in host order; 0 for other families.
  uint32_t ipv4Number() const;

  bool hasIP() const;
  bool hasIPorPort() const { return hasIP() || getPort() != 0; }

  // Exactly 127.0.0.1 or ::1.
  bool isLoopback() const;

  // Whether this is ::ffff:a.b.c.d, and a.b.c.d with the same port if so (otherwise none).
  bool isMappedIPv4Addr() const;
  QvSocketAddress getIPv4AddrOfMapped() const;

  // The IPv4 form of a mapped address; any other address as it is.
  QvSocketAddress unmapped() const { return isMappedIPv4Addr() ? getIPv4AddrOfMapped() : *this; }

  // Orders by family, then by IP or path, then by port. Flow and scope are ignored.
  int compareAddr(const QvSocketAddress& other, bool withPort) const;
  bool isSameAddr(const QvSocketAddress& other, bool withPort) const {
    return compareAddr(other, withPort) == 0;
  }

  // Port 0 matches every port, so these are no ordering for a sorted container.
  bool operator==(const QvSocketAddress& other) const { return compareLoosely(other) == 0; }
  bool operator!=(const QvSocketAddress& other) const { return compareLoosely(other) != 0; }
  bool operator<(const QvSocketAddress& other) const { return compareLoosely(other) < 0; }
  bool operator>(const QvSocketAddress& other) const { return compareLoosely(other) > 0; }
  bool operator<=(const QvSocketAddress& other) const { return compareLoosely(other) <= 0; }
  bool operator>=(const QvSocketAddress& other) const { return compareLoosely(other) >= 0; }

  // "192.0.2.1" and "::1", or "192.0.2.1:0" and "[::1]:443" with the port, or the path.
  const char* toString(bool withPort, char* buf, int size) const;
  std::string toString(bool withPort) const;
  const char* toString2(bool withPort) const;

  // The value of an HTTP Host header: IPv6 always in brackets, and no port when it is 0.
  const char* toHttpHeaderString(char* buf, int size) const;
  std::string toHttpHeaderString() const;
  const char* toHttpHeaderString2() const;
  static const char* toHttpHeaderString(const char* host, int port, char* buf, int size);
  static std::string toHttpHeaderString(const char* host, int port);
  static const char* toHttpHeaderString2(const char* host, int port);

  // As toString, with the host's name where the resolver knows one.
  const char* toHostName(bool withPort, char* buf, int size) const;
  std::string toHostName(bool withPort) const;
  const char* toHostName2(bool withPort) const;

  // For the platform's calls, which may fill up to kCapacity bytes. The length is that of the
  // family's structure, and 0 for a family that is not one of the three.
  static constexpr socklen_t kCapacity = sizeof(sockaddr_storage);
  const sockaddr* asSockaddr() const { return reinterpret_cast<const sockaddr*>(&m_storage); }
  sockaddr* asSockaddr() { return reinterpret_cast<sockaddr*>(&m_storage); }
  socklen_t sockaddrLength() const;

 private:
  bool isIPFamily() const { return isIPv4Addr() || isIPv6Addr(); }
  const char* at(size_t offset) const { return reinterpret_cast<const char*>(&m_storage) + offset; }
  char* at(size_t offset) { return reinterpret_cast<char*>(&m_storage) + offset; }
  size_t ipOffset() const;
  int compareLoosely(const QvSocketAddress& other) const;

  sockaddr_storage m_storage{};
};
