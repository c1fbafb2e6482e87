#include "QvSocketAddress.h"

#include <arpa/inet.h>
#include <sys/un.h>

#include <cstddef>
#include <cstring>

#include "QvSocketHelper.h"
#include "byte_order.h"
#include "c_text.h"
#include "socket_text.h"

using namespace sockwerk;
using namespace std::string_view_literals;
using primitives::copyText;
using primitives::orEmpty;

namespace {

constexpr size_t kPortOffset = offsetof(sockaddr_in, sin_port);
constexpr size_t kIPv4Offset = offsetof(sockaddr_in, sin_addr);
constexpr size_t kIPv6Offset = offsetof(sockaddr_in6, sin6_addr);
constexpr size_t kPathOffset = offsetof(sockaddr_un, sun_path);
static_assert(offsetof(sockaddr_in6, sin6_port) == kPortOffset);
static_assert(sizeof(QvSocketAddress) == 128);

constexpr auto kIPv4Loopback = "\x7f\0\0\1"sv;
constexpr auto kIPv6Loopback = "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1"sv;
constexpr auto kMappedPrefix = "\0\0\0\0\0\0\0\0\0\0\xff\xff"sv;

// Room for a Host header made from any text.
constexpr int kHeaderTextSize = 8192;

}  // namespace

QvSocketAddress::QvSocketAddress(const sockaddr_in& address) {
  std::memcpy(&m_storage, &address, sizeof address);
}

QvSocketAddress::QvSocketAddress(const sockaddr_in6& address) {
  std::memcpy(&m_storage, &address, sizeof address);
}

QvSocketAddress::QvSocketAddress(const char* path) {
  m_storage.ss_family = AF_UNIX;
  // The storage is larger than the structure, so even a path that fills its field is terminated.
  std::memcpy(at(kPathOffset), path, strnlen(path, sizeof sockaddr_un::sun_path));
}

QvSocketAddress& QvSocketAddress::operator=(const char* path) {
  *this = QvSocketAddress(path);
  return *this;
}

QvSocketAddress::QvSocketAddress(const char* host, unsigned short port, bool numericOnly) {
  if (!QvSocketHelper::isNumericString(host))
    *this = QvSocketHelper::getHostAddr(host, port, numericOnly);
}

QvSocketAddress QvSocketAddress::wildcard(int family, unsigned short port) {
  QvSocketAddress address;
  address.m_storage.ss_family = family;
  address.setPort(port);
  return address;
}

QvSocketAddress QvSocketAddress::fromIPBytes(int family, std::string_view bytes,
                                             unsigned short port) {
  QvSocketAddress address = wildcard(family, port);
  if (!address.isIPFamily() || bytes.size() != address.ipBytes().size())
    return {};

  bytes.copy(address.at(address.ipOffset()), bytes.size());
  return address;
}

QvSocketAddress QvSocketAddress::fromLiteral(const char* text, unsigned short port) {
  const int family = std::strchr(text, ':') ? AF_INET6 : AF_INET;
  QvSocketAddress address = wildcard(family, port);
  if (inet_pton(family, text, address.at(address.ipOffset())) != 1)
    return {};
  return address;
}

unsigned short QvSocketAddress::getPort() const {
  return isIPFamily() ? primitives::loadBig<uint16_t>(at(kPortOffset)) : 0;
}

void QvSocketAddress::setPort(unsigned short port) {
  if (isIPFamily())
    primitives::storeBig<uint16_t>(at(kPortOffset), port);
}

size_t QvSocketAddress::ipOffset() const {
  return isIPv4Addr() ? kIPv4Offset : kIPv6Offset;
}

std::string_view QvSocketAddress::ipBytes() const {
  if (!isIPFamily())
    return {};
  return {at(ipOffset()), isIPv4Addr() ? sizeof(in_addr) : sizeof(in6_addr)};
}

uint32_t QvSocketAddress::ipv4Number() const {
  return isIPv4Addr() ? primitives::loadBig<uint32_t>(at(kIPv4Offset)) : 0;
}

socklen_t QvSocketAddress::sockaddrLength() const {
  switch (getSiFamily()) {
    case AF_INET:
      return sizeof(sockaddr_in);
    case AF_INET6:
      return sizeof(sockaddr_in6);
    case AF_UNIX:
      return sizeof(sockaddr_un);
    default:
      return 0;
  }
}

bool QvSocketAddress::hasIP() const {
  return ipBytes().find_first_not_of('\0') != std::string_view::npos;
}

bool QvSocketAddress::isLoopback() const {
  return ipBytes() == kIPv4Loopback || ipBytes() == kIPv6Loopback;
}

bool QvSocketAddress::isMappedIPv4Addr() const {
  return ipBytes().starts_with(kMappedPrefix);
}

QvSocketAddress QvSocketAddress::getIPv4AddrOfMapped() const {
  if (!isMappedIPv4Addr())
    return {};
  return fromIPBytes(AF_INET, ipBytes().substr(kMappedPrefix.size()), getPort());
}

int QvSocketAddress::compareAddr(const QvSocketAddress& other, bool withPort) const {
  if (getSiFamily() != other.getSiFamily())
    return getSiFamily() < other.getSiFamily() ? -1 : 1;
  if (isUNIXAddr())
    return std::strcmp(at(kPathOffset), other.at(kPathOffset));
  if (const int order = ipBytes().compare(other.ipBytes()))
    return order;
  return withPort ? getPort() - other.getPort() : 0;
}

int QvSocketAddress::compareLoosely(const QvSocketAddress& other) const {
  return compareAddr(other, getPort() != 0 && other.getPort() != 0);
}

const char* QvSocketAddress::toString(bool withPort, char* buf, int size) const {
  if (isUNIXAddr())
    return copyText(at(kPathOffset), buf, size);

  char ip[INET6_ADDRSTRLEN];
  if (!isIPFamily() || !inet_ntop(getSiFamily(), at(ipOffset()), ip, sizeof ip))
    return copyText("", buf, size);
  if (!withPort)
    return copyText(ip, buf, size);
  return formatHostAndPort(ip, isIPv6Addr(), getPort(), buf, size);
}

std::string QvSocketAddress::toString(bool withPort) const {
  char buf[kHostTextSize];
  return toString(withPort, buf, sizeof buf);
}

const char* QvSocketAddress::toString2(bool withPort) const {
  thread_local char s_buf[kHostTextSize];
  return toString(withPort, s_buf, sizeof s_buf);
}

const char* QvSocketAddress::toHttpHeaderString(char* buf, int size) const {
  if (!isIPFamily())
    return copyText("", buf, size);

  char ip[INET6_ADDRSTRLEN];
  return formatAuthority(toString(false, ip, sizeof ip), isIPv6Addr(), getPort(), buf, size);
}

std::string QvSocketAddress::toHttpHeaderString() const {
  char buf[kHostTextSize];
  return toHttpHeaderString(buf, sizeof buf);
}

const char* QvSocketAddress::toHttpHeaderString2() const {
  thread_local char s_buf[kHostTextSize];
  return toHttpHeaderString(s_buf, sizeof s_buf);
}

const char* QvSocketAddress::toHttpHeaderString(const char* host, int port, char* buf, int size) {
  return formatAuthority(orEmpty(host), QvSocketHelper::isIPv6Address(host), port, buf, size);
}

std::string QvSocketAddress::toHttpHeaderString(const char* host, int port) {
  char buf[kHeaderTextSize];
  return toHttpHeaderString(host, port, buf, sizeof buf);
}

const char* QvSocketAddress::toHttpHeaderString2(const char* host, int port) {
  thread_local char s_buf[kHeaderTextSize];
  return toHttpHeaderString(host, port, s_buf, sizeof s_buf);
}

const char* QvSocketAddress::toHostName(bool withPort, char* buf, int size) const {
  char name[kHostTextSize];
  if (!*QvSocketHelper::getHostName(*this, name, sizeof name))
    return toString(withPort, buf, size);
  if (!withPort)
    return copyText(name, buf, size);

  // An address without a name comes back as its literal, and only an IPv6 literal holds a colon.
  return formatHostAndPort(name, std::strchr(name, ':') != nullptr, getPort(), buf, size);
}

std::string QvSocketAddress::toHostName(bool withPort) const {
  char buf[kHostTextSize];
  return toHostName(withPort, buf, sizeof buf);
}

const char* QvSocketAddress::toHostName2(bool withPort) const {
  thread_local char s_buf[kHostTextSize];
  return toHostName(withPort, s_buf, sizeof s_buf);
}
