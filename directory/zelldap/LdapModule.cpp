#include "LdapModule.h"

#include "NtlmClient.h"
#include "PLOVLDAPBase.h"
#include "ascii.h"
#include "settings_file.h"

LdapConfigCache* g_ldap_config_cache = nullptr;

int LdapModule::initialize(const char* directory, bool /*reserved*/) {
  std::optional<LdapConfigCache> loaded =
      zelldap::readSettings(std::string(directory) + "/ldap.ini");
  if (!loaded)
    return -1;

  static LdapConfigCache cache;
  cache = std::move(*loaded);
  g_ldap_config_cache = &cache;
  return 0;
}

void LdapModule::fix_dns_name_case(std::string& name) {
  for (char& c : name)
    c = ascii::toLower(c);
}

int prldap_install_routines(LDAP* /*connection*/, int /*shared*/) {
  PLOVLDAPBase::setUpLibldap();
  zelldap::NtlmClient::loadPlugin();
  return 0;
}
