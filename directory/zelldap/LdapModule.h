// libzelldap connects and binds to directory servers. It has no log, INI reader or password
// decoder of its own: the program that loads it exports those (support/exports.txt), and ignores
// SIGPIPE.
#pragma once

#include <ldap.h>

#include <string>

#include "ldap_settings.h"

class LdapModule {
 public:
  // Loads `directory`/ldap.ini into g_ldap_config_cache and returns 0, or logs why not and returns
  // -1. Not while another thread reads the cache.
  static int initialize(const char* directory, bool reserved);

  // To lower case.
  static void fix_dns_name_case(std::string& name);
};

// Null until an initialisation has succeeded.
extern LdapConfigCache* g_ldap_config_cache;

// Does the one-time set-up of libldap and GSSAPI, before threads start and binds are timed. It
// holds for all connections and all threads, whatever the arguments say. Returns 0.
extern "C" int prldap_install_routines(LDAP* connection, int shared);
