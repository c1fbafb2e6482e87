#pragma once

#include <ldap.h>

#include <string>

#include "ldap_settings.h"

// One connection to a directory server, for one thread at a time. Connecting, the TLS handshake and
// each reply are limited to 5 seconds. Referrals are not followed.
class PLOVLDAPBase {
 public:
  PLOVLDAPBase() = default;
  virtual ~PLOVLDAPBase();
  PLOVLDAPBase(const PLOVLDAPBase&) = delete;
  PLOVLDAPBase& operator=(const PLOVLDAPBase&) = delete;

  // Only the first call does anything. The first connection makes it if nobody else has.
  static void setUpLibldap();

 protected:
  // Replaces the connection and returns libldap's result. With StartTLS, the certificate must come
  // from one of libldap's trusted CAs and name `host`.
  int open(const std::string& host, int port, LdapsMode mode);
  void close();

  // Null while there is no connection.
  LDAP* handle() const { return m_handle; }

  // Logs `what`, the meaning of `result` and the diagnostic, and returns `result`.
  int fail(const std::string& what, int result);
  const std::string& lastFailure() const { return m_lastFailure; }

  // What the server, or the TLS library, added to the last result.
  std::string diagnostic() const;

 private:
  int startTls();

  LDAP* m_handle = nullptr;
  std::string m_server;
  std::string m_lastFailure;
};
