// From names to addresses and back.
#include "QvSocketHelper.h"

#include <netdb.h>

#include <algorithm>
#include <cstring>

#include "QvLog.h"
#include "c_text.h"
#include "owners.h"
#include "socket_text.h"

using namespace sockwerk;
using primitives::copyText;
using primitives::hasText;
using primitives::orEmpty;

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

constinit const QvSocketAddress kNoAddress;

// The resolver's answers for a name, or its error.
struct NameLookup {
  NameLookup(const char* name, const addrinfo* hints) {
    addrinfo* first = nullptr;
    error = getaddrinfo(name, nullptr, hints, &first);
    answers.reset(first);
  }

  primitives::Owner<addrinfo, freeaddrinfo> answers;
  int error;
};

// Each address is answered once for every socket type; those for streams are taken.
void appendStreamAddresses(const addrinfo* answer, unsigned short port,
                           std::vector<QvSocketAddress>& out) {
  for (; answer; answer = answer->ai_next) {
    if (answer->ai_socktype != 0 && answer->ai_socktype != SOCK_STREAM)
      continue;

    QvSocketAddress address = QvSocketAddress::wildcard(answer->ai_family, 0);
    if (address.ipBytes().empty() || address.sockaddrLength() != answer->ai_addrlen)
      continue;
    std::memcpy(address.asSockaddr(), answer->ai_addr, answer->ai_addrlen);
    address.setPort(port);
    out.push_back(address);
  }
}

}  // namespace

void QvSocketHelper::getHostAddr(const char* host, unsigned short port,
                                 std::vector<QvSocketAddress>& out, bool numericOnly) {
  out.clear();
  char textBuf[kHostTextSize];
  const char* text = trim(orEmpty(host), textBuf, sizeof textBuf);
  if (!*text)
    return;

  char nameBuf[kHostTextSize];
  const char* name = text;
  unsigned short portInText = 0;
  if (!numericOnly)
    splitToHostNameAndPort(text, nameBuf, sizeof nameBuf, name, portInText);
  if (port == 0)
    port = portInText;

  if (!*name) {
    QV_LOG_ERR("QvSocketHelper::getHostAddr: error: getaddrinfo %s failed, hostname is empty",
               text);
  } else if (std::strpbrk(name, "*?")) {
    QV_LOG_INF(
        "QvSocketHelper::getHostAddr: error: getaddrinfo %s,%s failed, hostname contains invalid chars",
        text, name);
  } else if (const auto literal = QvSocketAddress::fromLiteral(name, port); literal.isInited()) {
    out.push_back(literal);
  } else if (!numericOnly) {
    const NameLookup lookup(name, nullptr);
    if (lookup.error != 0) {
      QV_LOG_SOCK_ERROR(lookup.error,
                        "QvSocketHelper::getHostAddr: error: getaddrinfo %s,%s failed", text, name);
    }
    appendStreamAddresses(lookup.answers.get(), port, out);
  }
}

QvSocketAddress QvSocketHelper::getHostAddr(const char* host, unsigned short port,
                                            bool numericOnly) {
  std::vector<QvSocketAddress> addresses;
  getHostAddr(host, port, addresses, numericOnly);
  return getPreferedAddr(addresses);
}

const QvSocketAddress& QvSocketHelper::getPreferedAddr(const std::vector<QvSocketAddress>& list) {
  const QvSocketAddress& best = getPreferedAddr(list, isIPv6AddrFirst() ? AF_INET6 : AF_INET);
  return best.isInited() ? best : getPreferedAddr(list, isIPv6AddrFirst() ? AF_INET : AF_INET6);
}

const QvSocketAddress& QvSocketHelper::getPreferedAddr(const std::vector<QvSocketAddress>& list,
                                                       int family) {
  if (family == AF_UNSPEC)
    return getPreferedAddr(list);

  const auto found = std::find_if(list.begin(), list.end(), [family](const auto& address) {
    return address.getSiFamily() == family;
  });
  return found == list.end() ? kNoAddress : *found;
}

const char* QvSocketHelper::getHostName(const QvSocketAddress& address, char* buf, int size,
                                        bool& numeric) {
  numeric = false;
  copyText("", buf, size);
  if (address.ipBytes().empty() || size <= 0)
    return buf;

  const int error =
      getnameinfo(address.asSockaddr(), address.sockaddrLength(), buf, size, nullptr, 0, 0);
  if (error == 0)
    return buf;

  QV_LOG_SOCK_ERROR(error, "QvSocketHelper::getHostName: error: getnameinfo %s failed",
                    address.toString(false).c_str());
  numeric = true;
  return address.toString(false, buf, size);
}

const char* QvSocketHelper::getHostName(const QvSocketAddress& address, char* buf, int size) {
  bool numeric = false;
  return getHostName(address, buf, size, numeric);
}

std::string QvSocketHelper::getHostName(const QvSocketAddress& address, bool& numeric) {
  char buf[kHostTextSize];
  return getHostName(address, buf, sizeof buf, numeric);
}

std::string QvSocketHelper::getHostName(const QvSocketAddress& address) {
  bool numeric = false;
  return getHostName(address, numeric);
}

const char* QvSocketHelper::getHostName2(const QvSocketAddress& address, bool& numeric) {
  thread_local char s_buf[kHostTextSize];
  return getHostName(address, s_buf, sizeof s_buf, numeric);
}

const char* QvSocketHelper::getHostName2(const QvSocketAddress& address) {
  thread_local char s_buf[kHostTextSize];
  return getHostName(address, s_buf, sizeof s_buf);
}

const char* QvSocketHelper::getHostCanonName(const char* host, char* buf, int size) {
  if (!hasText(host))
    return copyText("", buf, size);

  addrinfo hints{};
  hints.ai_flags = AI_CANONNAME;
  const NameLookup lookup(host, &hints);
  if (lookup.error != 0) {
    QV_LOG_SOCK_ERROR(lookup.error,
                      "QvSocketHelper::getHostCanonName: error: getaddrinfo failed, %s", host);
    return copyText("", buf, size);
  }
  const char* canonical = lookup.answers->ai_canonname;
  return copyText(canonical ? canonical : host, buf, size);
}

std::string QvSocketHelper::getHostCanonName(const char* host) {
  char buf[kHostTextSize];
  return getHostCanonName(host, buf, sizeof buf);
}

const char* QvSocketHelper::getHostCanonName2(const char* host) {
  thread_local char s_buf[kHostTextSize];
  return getHostCanonName(host, s_buf, sizeof s_buf);
}
