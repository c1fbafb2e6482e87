// The functions of the toolbox that open sockets.
#include "QvSocketHelper.h"

#include <atomic>

#include "QvLog.h"
#include "QvSocketPtr.h"
#include "socket_calls.h"

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

enum class Support { kNotProbed = -1, kAbsent = 0, kPresent = 1 };

struct FamilyProbe {
  int family;
  const char* presentMessage;
  const char* absentMessage;
  std::atomic<Support> is_configed = Support::kNotProbed;
};

bool canBindLoopback(int family) {
  const QvLogDisableHelper silence;
  QvSocket probe;
  return probe.tcpCreateSocket(family, sockwerk::loopbackAddress(family, 0));
}

bool isSupported(FamilyProbe& probe, const char* operation) {
  // Creating the probe's socket asks this very question, so the answer is yes while it runs.
  Support known = probe.is_configed;
  if (known != Support::kNotProbed ||
      !probe.is_configed.compare_exchange_strong(known, Support::kPresent))
    return known == Support::kPresent;

  const bool present = canBindLoopback(probe.family);
  probe.is_configed = present ? Support::kPresent : Support::kAbsent;
  const QvLogPrefixHelper noPrefix(nullptr, nullptr, "%s", "");
  QV_LOG_AS(operation, kLogInf, "%s", present ? probe.presentMessage : probe.absentMessage);
  return present;
}

}  // namespace

bool QvSocketHelper::hasIPv4AddrConfiged() {
  static FamilyProbe probe{AF_INET, "QvSocketHelper::hasIPv4AddrConfiged: support IPv4",
                           "QvSocketHelper::hasIPv4AddrConfiged: not support IPv4"};
  return isSupported(probe, __func__);
}

bool QvSocketHelper::hasIPv6AddrConfiged() {
  static FamilyProbe probe{AF_INET6, "QvSocketHelper::hasIPv6AddrConfiged: support IPv6",
                           "QvSocketHelper::hasIPv6AddrConfiged: not support IPv6"};
  return QvSocket::bEnableIPv6 && isSupported(probe, __func__);
}

QvSocketPtr QvSocketHelper::tcpConnectTo(const char* host, unsigned short port) {
  QvSocketPtr socket;
  socket->tcpConnectTo(host, port, true, nullptr, 0);
  return socket;
}

QvSocketPtr QvSocketHelper::tcpListenAt(unsigned short port, int backlog) {
  QvSocketPtr socket;
  socket->tcpListenAt(port, backlog, nullptr);
  return socket;
}
