#include "LDAP_Active_Directory.h"

#include "NtlmClient.h"
#include "c_text.h"
#include "owners.h"

using primitives::Owner;

namespace {

// Sends one token of the bind and replaces it by the server's.
int exchangeToken(LDAP* handle, std::string& token) {
  berval request = {token.size(), token.data()};
  berval* reply = nullptr;
  const int result = ldap_sasl_bind_s(handle, "", "GSS-SPNEGO", &request, nullptr, nullptr, &reply);
  const Owner<berval, ber_bvfree> owner(reply);
  token = reply ? std::string(reply->bv_val, reply->bv_len) : "";
  return result;
}

}  // namespace

int LDAP_Active_Directory::doNTLMAuthentication(const char* account, const char* password,
                                                const char* host, int port, LdapsMode mode,
                                                char* reason, int reasonSize) {
  const int result =
      open(host, port, mode) == LDAP_SUCCESS ? bind(account, password, host) : NTLM_E_SERVER;
  if (result != NTLM_OK)
    close();
  if (reason)
    primitives::copyText(result == NTLM_OK ? "" : lastFailure(), reason, reasonSize);
  return result;
}

int LDAP_Active_Directory::bind(const char* account, const char* password, const char* host) {
  zelldap::NtlmClient ntlm(account, password, host);
  std::string token;
  int result = LDAP_SASL_BIND_IN_PROGRESS;
  while (result == LDAP_SASL_BIND_IN_PROGRESS && !ntlm.isComplete()) {
    const std::optional<std::string> next = ntlm.nextToken(token);
    if (!next) {
      fail(ntlm.failure(), LDAP_LOCAL_ERROR);
      return NTLM_E_SERVER;
    }
    token = *next;
    result = exchangeToken(handle(), token);
  }

  if (result != LDAP_SUCCESS)
    return explainRefusal(result);
  if (!ntlm.isComplete()) {
    fail("the server ended the bind before it had checked the password", LDAP_PROTOCOL_ERROR);
    return NTLM_E_SERVER;
  }
  return NTLM_OK;
}

int LDAP_Active_Directory::explainRefusal(int result) {
  const bool blamesCredentials = result == LDAP_INVALID_CREDENTIALS;
  if (blamesCredentials && diagnostic().find("data 80090346") == std::string::npos) {
    fail("the account was refused", result);
    return NTLM_E_ACCOUNT;
  }

  if (blamesCredentials)
    fail("the server demands channel binding", result);
  else if (result == LDAP_STRONG_AUTH_REQUIRED)
    fail("the server demands signing", result);
  else
    fail("the bind failed", result);
  return NTLM_E_SERVER;
}

int LDAP_Active_Directory::GetRootDomainDN(std::string& dn) {
  dn.clear();
  if (!handle())
    return -1;

  char attribute[] = "rootDomainNamingContext";
  char* attributes[] = {attribute, nullptr};
  LDAPMessage* reply = nullptr;
  const int result = ldap_search_ext_s(handle(), LDAP_ROOT_DSE, LDAP_SCOPE_BASE, "(objectclass=*)",
                                       attributes, 0, nullptr, nullptr, nullptr, 1, &reply);
  const Owner<LDAPMessage, ldap_msgfree> owner(reply);
  LDAPMessage* entry = result == LDAP_SUCCESS ? ldap_first_entry(handle(), reply) : nullptr;
  const Owner<berval*, ldap_value_free_len> values(
      entry ? ldap_get_values_len(handle(), entry, attribute) : nullptr);
  if (!values || !*values) {
    fail("cannot read the root domain", result == LDAP_SUCCESS ? LDAP_NO_SUCH_ATTRIBUTE : result);
    return -1;
  }
  dn.assign((*values)->bv_val, (*values)->bv_len);
  return 0;
}
