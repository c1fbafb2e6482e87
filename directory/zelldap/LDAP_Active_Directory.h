#pragma once

#include <string>

#include "PLOVLDAPBase.h"

enum {
  NTLM_OK = 0,
  NTLM_E_ACCOUNT = -1,  // The server refused the account or its password.
  NTLM_E_SERVER = -2,   // Anything else, which says nothing about the account.
};

// A connection to a domain controller or a global catalog, with an NTLMv2 bind.
class LDAP_Active_Directory : public PLOVLDAPBase {
 public:
  // Connects and binds. The reason for a failure is logged, and copied to `reason` if that is
  // given.
  int doNTLMAuthentication(const char* account, const char* password, const char* host, int port,
                           LdapsMode mode, char* reason, int reasonSize);

  // The distinguished name of the forest's root domain, after a bind. Returns 0 or -1.
  int GetRootDomainDN(std::string& dn);

 private:
  int bind(const char* account, const char* password, const char* host);
  int explainRefusal(int result);
};
