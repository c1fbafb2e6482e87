#include "settings_file.h"

#include <ldap.h>

#include <cstdint>

#include "ConfigFile.h"
#include "QvLog.h"
#include "ascii.h"
#include "c_text.h"
#include "number_text.h"
#include "password_format.h"

namespace zelldap {
namespace {

// The values of one section, without the blanks around them; empty where a key is missing.
struct DomainText {
  std::string_view vendor, servers, base, account, password, mode;

  bool operator==(const DomainText&) const = default;
};

DomainText readSection(ConfigFile& file, const std::string& section) {
  const auto value = [&](const char* key) {
    return ascii::trim(primitives::orEmpty(file.getparam(section.c_str(), key)));
  };
  return {value("vendor"),  value("servers"),  value("base"),
          value("account"), value("password"), value("mode")};
}

bool parseVendor(std::string_view text, LDAPVendor& vendor) {
  const bool isOpenLdap = ascii::equalsIgnoreCase(text, "openldap");
  vendor = isOpenLdap ? LDAP_VENDOR_OPENLDAP : LDAP_VENDOR_ACTIVE_DIRECTORY;
  return isOpenLdap || ascii::equalsIgnoreCase(text, "ad") || text.empty();
}

// A mistyped mode must not fall back to sending the password in the clear.
bool parseMode(std::string_view text, LdapsMode& mode) {
  mode = text == "1" ? LDAPS_MODE_START_TLS : LDAPS_MODE_PLAIN;
  return text == "1" || text == "0" || text.empty();
}

// "host", "host:port", "[IPv6 address]" or "[IPv6 address]:port".
bool parseServer(std::string_view text, LdapServerAddr& server) {
  server.port = LDAP_PORT;
  const size_t colon = text.find(':', text.starts_with('[') ? text.find(']') : 0);
  if (colon != text.npos) {
    const std::string_view digits = text.substr(colon + 1);
    const auto port = primitives::parseInt32(digits);
    if (!port.isAllOf(digits) || port.value < 1 || port.value > UINT16_MAX)
      return false;
    server.port = port.value;
  }
  server.host = ascii::trim(text.substr(0, colon), "[] \t");
  return !server.host.empty();
}

bool parseServers(std::string_view text, std::list<LdapServerAddr>& servers) {
  while (!text.empty()) {
    const std::string_view item = ascii::trim(ascii::takeUntil(text, ','));
    if (!item.empty() && !parseServer(item, servers.emplace_back()))
      return false;
  }
  return true;
}

bool parsePassword(std::string_view text, std::string& password) {
  if (!text.starts_with("!CRYPT!"))
    return text.empty();

  std::string buffer(text);
  NewDecryptStr(buffer.data(), buffer.size());
  password.assign(buffer, 0, buffer.find('\0'));
  return true;
}

// What is wrong with the section, or null.
const char* parseDomain(const DomainText& text, LdapDomainNode& domain) {
  domain.searchBase = text.base;
  domain.account = text.account;
  if (!parseVendor(text.vendor, domain.vendor))
    return "vendor must be ad or openldap";
  if (!parseServers(text.servers, domain.servers))
    return "servers must be host:port, separated by commas";
  if (!parsePassword(text.password, domain.password))
    return "password is in clear text; it must be a !CRYPT! value, as plovcrypt makes them";
  if (!parseMode(text.mode, domain.mode))
    return "mode must be 0 (plain) or 1 (StartTLS)";
  return nullptr;
}

}  // namespace

std::optional<LdapConfigCache> readSettings(const std::string& path) {
  ConfigFile file(path.c_str());
  if (!file.ok()) {
    QV_LOG_ERR("cannot read %s", path.c_str());
    return std::nullopt;
  }

  LdapConfigCache cache;
  for (;;) {
    const std::string section = "domain" + std::to_string(cache.domains.size() + 1);
    const DomainText text = readSection(file, section);
    if (text == DomainText{})
      return cache;
    if (const char* fault = parseDomain(text, cache.domains.emplace_back())) {
      QV_LOG_ERR("%s, [%s]: %s", path.c_str(), section.c_str(), fault);
      return std::nullopt;
    }
  }
}

}  // namespace zelldap
