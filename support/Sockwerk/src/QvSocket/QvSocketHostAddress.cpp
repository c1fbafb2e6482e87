#include "QvSocketHostAddress.h"

#include <algorithm>

#include "QvLog.h"
#include "QvSocketHelper.h"
#include "c_text.h"
#include "socket_text.h"

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

// What the resolver's reentrant lookups fill in.
struct HostLookup {
  hostent* findName(const char* name) {
    hostent* found = nullptr;
    gethostbyname_r(name, &entry, workArea, sizeof workArea, &found, &error);
    return found;
  }

  hostent* findAddress(const QvSocketAddress& address) {
    hostent* found = nullptr;
    if (const std::string_view ip = address.ipBytes(); !ip.empty()) {
      gethostbyaddr_r(ip.data(), ip.size(), address.getSiFamily(), &entry, workArea,
                      sizeof workArea, &found, &error);
    }
    return found;
  }

  hostent entry;
  char workArea[8192];
  int error = HOST_NOT_FOUND;
};

// A hostent holds one family only, so the name is asked for again.
void addAddressesOf(const char* name, QvSocketHostAddress& host) {
  std::vector<QvSocketAddress> found;
  QvSocketHelper::getHostAddr(name, 0, found, false);
  for (const QvSocketAddress& address : found)
    host.add(address);
}

void addAlias(const std::string& alias, std::vector<std::string>& aliases) {
  if (!alias.empty() && std::find(aliases.begin(), aliases.end(), alias) == aliases.end())
    aliases.push_back(alias);
}

}  // namespace

QvSocketHostAddress::QvSocketHostAddress(const char* host) {
  char buf[sockwerk::kHostTextSize];
  const char* trimmed = QvSocketHelper::trim(host, buf, sizeof buf);
  if (!primitives::hasText(trimmed))
    return;

  HostLookup lookup;
  if (const hostent* entry = lookup.findName(trimmed))
    setFrom(entry);
  else
    name = trimmed;
  addAddressesOf(trimmed, *this);
}

QvSocketHostAddress::QvSocketHostAddress(const QvSocketAddress& address) {
  HostLookup lookup;
  const hostent* entry = lookup.findAddress(address);
  if (!entry) {
    QV_LOG_SOCK_ERROR(lookup.error,
                      "QvSocketHostAddress::QvSocketHostAddress: error: gethostbyaddr %s failed",
                      address.toString(false).c_str());
    return;
  }
  setFrom(entry);
  addAddressesOf(entry->h_name, *this);
}

void QvSocketHostAddress::clear() {
  name.clear();
  aliases.clear();
  addresses.clear();
}

void QvSocketHostAddress::setFrom(const hostent* entry) {
  clear();
  if (!entry)
    return;

  name = primitives::orEmpty(entry->h_name);
  for (char** alias = entry->h_aliases; alias && *alias; ++alias)
    aliases.emplace_back(*alias);
  for (char** ip = entry->h_addr_list; ip && *ip; ++ip) {
    const std::string_view bytes(*ip, entry->h_length);
    const QvSocketAddress address = QvSocketAddress::fromIPBytes(entry->h_addrtype, bytes, 0);
    if (address.isInited())
      addresses.push_back(address);
  }
}

void QvSocketHostAddress::add(const QvSocketAddress& address) {
  if (address.isInited() && !contains(address))
    addresses.push_back(address);
}

bool QvSocketHostAddress::contains(const QvSocketAddress& address) const {
  return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

void QvSocketHostAddress::addFrom(const QvSocketHostAddress& other, bool skipBroadcast) {
  if (other.name != name)
    addAlias(other.name, aliases);
  for (const std::string& alias : other.aliases)
    addAlias(alias, aliases);
  for (const QvSocketAddress& address : other.addresses) {
    if (!skipBroadcast || address.ipv4Number() != INADDR_BROADCAST)
      add(address);
  }
}

const QvSocketAddress& QvSocketHostAddress::getPreferedAddr() const {
  return QvSocketHelper::getPreferedAddr(addresses);
}

const QvSocketAddress& QvSocketHostAddress::getPreferedAddr(int family) const {
  return QvSocketHelper::getPreferedAddr(addresses, family);
}
