// Tests the saved LDAP settings: binds to the first server of the first domain and reads its search
// base. The result, printed and returned, is an LDAP result or one of those below.

#include <cstdio>
#include <string>
#include <string_view>

#include "LDAP_module.h"
#include "LdapModule.h"
#include "QvLog.h"
#include "owners.h"
#include "tool_start.h"

namespace {

enum { LDAPVET_OK = 0, LDAPVET_E_SEARCH = 251, LDAPVET_E_SETTINGS = 254, LDAPVET_E_INIT = 255 };

std::string readWorkdir(int argc, char** argv) {
  constexpr size_t kMaxLength = 511;
  std::string_view workdir;
  for (int i = 0; i < argc - 1; ++i) {
    if (std::string_view(argv[i]) == "--workdir")
      workdir = argv[i + 1];
  }
  return std::string(workdir.substr(0, kMaxLength));
}

int searchBase(LDAP* handle, const std::string& base) {
  constexpr int kNamesOnly = 1;
  constexpr int kSizeLimit = 1;
  timeval timeLimit = {30, 0};
  LDAPMessage* reply = nullptr;
  const int result =
      ldap_search_ext_s(handle, base.c_str(), LDAP_SCOPE_BASE, "(objectclass=*)", nullptr,
                        kNamesOnly, nullptr, nullptr, &timeLimit, kSizeLimit, &reply);
  const primitives::Owner<LDAPMessage, ldap_msgfree> owner(reply);
  return result;
}

int CheckConfigure(const std::string& workdir) {
  const std::list<LdapDomainNode>& domains = g_ldap_config_cache->domains;
  if (domains.empty() || domains.front().servers.empty()) {
    QV_LOG_INF("Error: an error in ldap setting file");
    return LDAPVET_E_SETTINGS;
  }

  const LdapDomainNode& domain = domains.front();
  const LdapServerAddr& server = domain.servers.front();
  LDAP_module connection(server.host.c_str(), server.port, domain.mode, domain.vendor,
                         domain.account.c_str(), domain.password.c_str(), domain.searchBase.c_str(),
                         domain.reserved[0].c_str(), domain.reserved[1].c_str(),
                         (workdir + "/krb5.conf").c_str());
  if (const int result = connection.connect(); result != LDAP_SUCCESS)
    return result;

  LDAP* handle = connection.getLDAPHandle();
  if (!handle)
    return LDAPVET_OK;
  if (const int result = searchBase(handle, domain.searchBase); result != LDAP_SUCCESS) {
    QV_LOG_INF("Error: fail to execute search operation (%s)", ldap_err2string(result));
    return LDAPVET_E_SEARCH;
  }
  return LDAPVET_OK;
}

// An exit status has 8 bits, and a failure must not wrap round to success.
int exitStatusOf(int result) {
  return result != LDAPVET_OK && result % 256 == 0 ? LDAP_OTHER : result;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string workdir = readWorkdir(argc, argv);
  startTool("ldapvet");
  if (LdapModule::initialize(workdir.c_str(), false) != 0) {
    std::puts("Error: fail to initialize ldap module");
    return LDAPVET_E_INIT;
  }

  const int result = CheckConfigure(workdir);
  std::printf("\nerrorcode=[%d]\n", result);
  return exitStatusOf(result);
}
