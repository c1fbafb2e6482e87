#pragma once

#include <netdb.h>

#include <string>
#include <vector>

#include "QvSocketAddress.h"

// What the resolver knows of one host. A plain value; a lookup that finds nothing leaves it
// without addresses.
struct QvSocketHostAddress {
  QvSocketHostAddress() = default;
  explicit QvSocketHostAddress(const hostent* entry) { setFrom(entry); }

  // Resolves a name or a literal, for both families. Blocks in the resolver.
  explicit QvSocketHostAddress(const char* host);

  // Resolves an address back to its host. Blocks in the resolver.
  explicit QvSocketHostAddress(const QvSocketAddress& address);

  void clear();

  // Takes over `entry`, which may be null, as it stands: duplicates stay.
  void setFrom(const hostent* entry);

  // Appends `address` unless it is uninitialised or already there.
  void add(const QvSocketAddress& address);
  bool contains(const QvSocketAddress& address) const;

  // Merges `other`, whose name becomes an alias. The broadcast address is 255.255.255.255.
  void addFrom(const QvSocketHostAddress& other, bool skipBroadcast);

  // As QvSocketHelper::getPreferedAddr; valid while this object is unchanged.
  const QvSocketAddress& getPreferedAddr() const;
  const QvSocketAddress& getPreferedAddr(int family) const;

  std::string name;  // The official name, or the text that the object was built from.
  std::vector<std::string> aliases;
  std::vector<QvSocketAddress> addresses;
};
