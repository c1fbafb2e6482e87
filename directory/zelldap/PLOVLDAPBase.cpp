#include "PLOVLDAPBase.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "QvLog.h"
#include "ascii.h"
#include "c_text.h"
#include "non_blocking_io.h"
#include "owners.h"

namespace {

constexpr timeval kTimeLimit = {5, 0};

// Host names come from DNS replies and go into a URL, where a comma would begin a second one and
// an empty host would mean this machine.
bool isUsable(const std::string& host, int port) {
  const auto isHostCharacter = [](char c) {
    return ascii::isAlnum(c) || c == '.' || c == '-' || c == '_' || c == ':';
  };
  return !host.empty() && std::all_of(host.begin(), host.end(), isHostCharacter) && port > 0 &&
         port <= UINT16_MAX;
}

std::string joinHostAndPort(const std::string& host, int port) {
  const bool isIPv6 = host.find(':') != host.npos;
  return (isIPv6 ? '[' + host + ']' : host) + ':' + std::to_string(port);
}

void setGlobalOptions() {
  // Passwords travel over these connections, so ldap.conf may not switch the checks off.
  constexpr int kVerify = LDAP_OPT_X_TLS_HARD;
  constexpr int kIsServer = 0;
  ldap_set_option(nullptr, LDAP_OPT_X_TLS_REQUIRE_CERT, &kVerify);
  if (ldap_set_option(nullptr, LDAP_OPT_X_TLS_NEWCTX, &kIsServer) != LDAP_OPT_SUCCESS)
    QV_LOG_ERR("cannot load the TLS settings of libldap; check the file of trusted CAs");
}

void setOptions(LDAP* handle) {
  constexpr int kVersion = LDAP_VERSION3;
  ldap_set_option(handle, LDAP_OPT_PROTOCOL_VERSION, &kVersion);
  ldap_set_option(handle, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
  ldap_set_option(handle, LDAP_OPT_NETWORK_TIMEOUT, &kTimeLimit);
  ldap_set_option(handle, LDAP_OPT_TIMEOUT, &kTimeLimit);
}

}  // namespace

PLOVLDAPBase::~PLOVLDAPBase() {
  close();
}

void PLOVLDAPBase::setUpLibldap() {
  static std::once_flag once;
  std::call_once(once, setGlobalOptions);
}

int PLOVLDAPBase::open(const std::string& host, int port, LdapsMode mode) {
  setUpLibldap();
  close();
  m_server = joinHostAndPort(host, port);
  if (!isUsable(host, port) ||
      ldap_initialize(&m_handle, ("ldap://" + m_server).c_str()) != LDAP_SUCCESS)
    return fail("not a valid host and port", LDAP_PARAM_ERROR);

  setOptions(m_handle);
  if (const int result = ldap_connect(m_handle); result != LDAP_SUCCESS)
    return fail("the server is unreachable", result);
  if (!zelldap::useNonBlockingIo(m_handle))
    return fail("cannot set up the connection", LDAP_NO_MEMORY);
  return mode == LDAPS_MODE_PLAIN ? LDAP_SUCCESS : startTls();
}

void PLOVLDAPBase::close() {
  if (m_handle)
    ldap_unbind_ext_s(std::exchange(m_handle, nullptr), nullptr, nullptr);
}

int PLOVLDAPBase::startTls() {
  // Without this option libldap spins, with no time limit, on a handshake that stalls.
  ldap_set_option(m_handle, LDAP_OPT_CONNECT_ASYNC, LDAP_OPT_ON);
  const int result = ldap_start_tls_s(m_handle, nullptr, nullptr);
  ldap_set_option(m_handle, LDAP_OPT_CONNECT_ASYNC, LDAP_OPT_OFF);

  if (result == LDAP_CONNECT_ERROR)
    return fail("the certificate was refused, or the TLS handshake failed", result);
  return result == LDAP_SUCCESS ? result : fail("StartTLS failed", result);
}

int PLOVLDAPBase::fail(const std::string& what, int result) {
  m_lastFailure = what + ": " + ldap_err2string(result);
  if (const std::string detail = diagnostic(); !detail.empty())
    m_lastFailure += " (" + detail + ')';
  QV_LOG_INF("%s: %s", m_server.c_str(), m_lastFailure.c_str());
  return result;
}

std::string PLOVLDAPBase::diagnostic() const {
  char* text = nullptr;
  if (m_handle)
    ldap_get_option(m_handle, LDAP_OPT_DIAGNOSTIC_MESSAGE, &text);
  const primitives::Owner<char, ldap_memfree> owner(text);

  // The server chooses this text, and it is echoed on a terminal.
  std::string printable = primitives::orEmpty(text);
  std::erase_if(printable, [](unsigned char c) { return c < ' '; });
  return printable;
}
