#pragma once

#include <string>
#include <vector>

#include "QvSocketAddress.h"

class QvSocketPtr;

// The value of a hexadecimal digit; any other character is returned unchanged.
char ToHexValue(char c);

// The toolbox of the socket library. Every function may run on several threads at once, and takes
// a null text as an empty one unless it says otherwise. "Blanks" are space, tab, CR and LF.
// Functions that take `buf`, or whose names end in 2, follow the rules of QvSocketAddress.
class QvSocketHelper {
 public:
  QvSocketHelper() = delete;

  // Whether the text is not empty and holds only digits and blanks.
  static bool isNumericString(const char* text);

  // Whether the text, blanks around it aside, is an IP literal without brackets or port.
  static bool isIPv4Address(const char* text);
  static bool isIPv6Address(const char* text);
  static bool isIPAddress(const char* text);

  // The offset of the first occurrence, or -1.
  static int findStr(const char* text, const char* pattern);
  static int findChr(const char* text, char c);

  // The text without the blanks around it.
  static std::string trim(const char* text);

  // The same, somewhere inside `buf`, for the text cut to fit. Without `buf`, `text` itself is
  // changed and must be writable. A null text gives null.
  static char* trim(const char* text, char* buf, int size);

  // The trimmed pieces between separators, without the empty ones.
  static void split(const char* text, char separator, std::vector<std::string>& out);

  // Takes scheme://user:password@host:port/path apart in `buf`, which may be `url` itself. Absent
  // parts are empty or 0. The host loses its brackets and the path its leading slash.
  static void splitURL(const char* url, char* buf, int size, const char*& scheme, const char*& user,
                       const char*& password, const char*& host, unsigned short& port,
                       const char*& path);
  static void splitURL(const char* url, std::string& scheme, std::string& user,
                       std::string& password, std::string& host, unsigned short& port,
                       std::string& path);

  // The host and port of splitURL, except that a number alone is the port.
  static void splitToHostNameAndPort(const char* text, char* buf, int size, const char*& host,
                                     unsigned short& port);
  static void splitToHostNameAndPort(const char* text, std::string& host, unsigned short& port);

  // Slices an HTTP request target without copying or validating it. Absent parts are null, and
  // `hostAsWritten` keeps the brackets that `host` loses. False only for a null `uri`.
  static bool parseHTTPURI(const char* uri, const char*& scheme, unsigned& schemeLen,
                           const char*& userInfo, unsigned& userInfoLen, const char*& host,
                           unsigned& hostLen, const char*& hostAsWritten,
                           unsigned& hostAsWrittenLen, const char*& port, unsigned& portLen,
                           const char*& path);

  // host:port, with an IPv6 literal in brackets and without a port of 0. No host gives "".
  static const char* combineHostAndPort(const char* host, unsigned short port, char* buf, int size);
  static std::string combineHostAndPort(const char* host, unsigned short port);
  static const char* combineHostAndPort2(const char* host, unsigned short port);

  // Decodes '+' and %XX in place.
  static void PostDataDecode(char* text);

  // The undecoded value of the form field whose name begins with `name`, or null. Cuts `text` at
  // the end of that value.
  static char* getPostValue(char* text, const char* name);

  // Whether `address` is in a range or network. An IPv4-mapped address counts as IPv4, save in an
  // IPv6 range; otherwise the families must agree. A numeric mask is in host order.
  static bool isInIPRange(const QvSocketAddress& first, const QvSocketAddress& last,
                          const QvSocketAddress& address);
  static bool isInIPv4Mask(const QvSocketAddress& network, unsigned mask,
                           const QvSocketAddress& address);
  static bool isInIPv4Mask(const QvSocketAddress& network, const QvSocketAddress& mask,
                           const QvSocketAddress& address);
  static bool isInIPMaskCDIR(const QvSocketAddress& network, unsigned char prefixLength,
                             const QvSocketAddress& address);

  // The addresses of `host`, or the preferred one. With `numericOnly` it must be a bare literal.
  // Otherwise it is split as by splitToHostNameAndPort, its own port stands in for a `port` of 0,
  // and the call may block in the resolver.
  static void getHostAddr(const char* host, unsigned short port, std::vector<QvSocketAddress>& out,
                          bool numericOnly);
  static QvSocketAddress getHostAddr(const char* host, unsigned short port, bool numericOnly);

  // The first address of `family`, or an uninitialised one. Without a family, or with 0, the first
  // of the preferred family, and failing that of the other.
  static const QvSocketAddress& getPreferedAddr(const std::vector<QvSocketAddress>& list);
  static const QvSocketAddress& getPreferedAddr(const std::vector<QvSocketAddress>& list,
                                                int family);
  static bool isIPv6AddrFirst() { return false; }

  // The name of an IP address, or its literal when it has none. `numeric` is set only when the
  // resolver failed outright. Other families give "".
  static const char* getHostName(const QvSocketAddress& address, char* buf, int size,
                                 bool& numeric);
  static const char* getHostName(const QvSocketAddress& address, char* buf, int size);
  static std::string getHostName(const QvSocketAddress& address, bool& numeric);
  static std::string getHostName(const QvSocketAddress& address);
  static const char* getHostName2(const QvSocketAddress& address, bool& numeric);
  static const char* getHostName2(const QvSocketAddress& address);

  // The canonical name of `host`, or "" when it does not resolve.
  static const char* getHostCanonName(const char* host, char* buf, int size);
  static std::string getHostCanonName(const char* host);
  static const char* getHostCanonName2(const char* host);

  // Whether a TCP socket can be bound to the family's loopback address. Probed once per process.
  static bool hasIPv4AddrConfiged();
  static bool hasIPv6AddrConfiged();

  // A new socket, connected or listening on every address; an idle one when that fails.
  static QvSocketPtr tcpConnectTo(const char* host, unsigned short port);
  static QvSocketPtr tcpListenAt(unsigned short port, int backlog);
};
