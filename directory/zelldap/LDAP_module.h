#pragma once

#include <string>

#include "PLOVLDAPBase.h"

// A connection with a simple bind, which is the same for every vendor.
class LDAP_module : public PLOVLDAPBase {
 public:
  // Only the server, the mode, the account and the password matter to such a bind.
  LDAP_module(const char* host, int port, LdapsMode mode, LDAPVendor vendor, const char* account,
              const char* password, const char* searchBase, const char* reserved1,
              const char* reserved2, const char* krb5Conf);

  // Connects and binds, anonymously if there is no account. Returns the server's result, or 81 when
  // it is unreachable, 85 after a time-out and 91 when TLS fails. An account without a password
  // gives 49, since a server would take it for an anonymous bind and accept it.
  int connect();

  // Stays this object's; null unless connect has succeeded.
  LDAP* getLDAPHandle() const { return handle(); }

 private:
  int openAndBind();

  LdapServerAddr m_address;
  LdapsMode m_mode;
  std::string m_account;
  std::string m_password;
};
