// The saved settings of a directory; docs/formats.md describes their file.
#pragma once

#include <list>
#include <string>

enum LdapsMode : int { LDAPS_MODE_PLAIN, LDAPS_MODE_START_TLS };

enum LDAPVendor : int { LDAP_VENDOR_ACTIVE_DIRECTORY, LDAP_VENDOR_OPENLDAP };

struct LdapServerAddr {
  std::string host;
  int port = 0;
};

struct KDCServerAddr {
  std::string realm;
  std::string host;
  int port = 0;
};

struct LdapDomainNode {
  LDAPVendor vendor = LDAP_VENDOR_ACTIVE_DIRECTORY;
  std::list<LdapServerAddr> servers;
  std::string searchBase;
  std::string account;
  std::string password;  // Decoded.
  LdapsMode mode = LDAPS_MODE_PLAIN;

  // Room for Kerberos settings, which this library neither reads nor uses.
  std::string reserved[3];
  std::list<KDCServerAddr> kdcServers;
};

struct LdapConfigCache {
  std::list<LdapDomainNode> domains;
};
