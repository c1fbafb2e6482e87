#include "LDAP_module.h"

#include "QvLog.h"

namespace {

// libldap numbers its own failures from -1 down. RFC 1823 has the same ones from 81 up.
int toClassicResult(int result) {
  return result < 0 && result >= LDAP_X_CONNECTING ? LDAP_OTHER - result : result;
}

}  // namespace

LDAP_module::LDAP_module(const char* host, int port, LdapsMode mode, LDAPVendor /*vendor*/,
                         const char* account, const char* password, const char* /*searchBase*/,
                         const char* /*reserved1*/, const char* /*reserved2*/,
                         const char* /*krb5Conf*/)
    : m_address{host, port}, m_mode(mode), m_account(account), m_password(password) {}

int LDAP_module::connect() {
  const int result = openAndBind();
  if (result != LDAP_SUCCESS)
    close();
  return toClassicResult(result);
}

int LDAP_module::openAndBind() {
  if (!m_account.empty() && m_password.empty()) {
    QV_LOG_INF("the account %s has an empty password", m_account.c_str());
    return LDAP_INVALID_CREDENTIALS;
  }
  if (const int result = open(m_address.host, m_address.port, m_mode); result != LDAP_SUCCESS)
    return result;

  berval password = {m_account.empty() ? 0 : m_password.size(), m_password.data()};
  const int result = ldap_sasl_bind_s(handle(), m_account.c_str(), LDAP_SASL_SIMPLE, &password,
                                      nullptr, nullptr, nullptr);
  return result == LDAP_SUCCESS ? result : fail("the bind failed", result);
}
