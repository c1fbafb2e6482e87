#pragma once

#include <optional>
#include <string>

#include "ldap_settings.h"

namespace zelldap {

// Nothing, and a record that says why, when the file cannot be read or any value is invalid.
std::optional<LdapConfigCache> readSettings(const std::string& path);

}  // namespace zelldap
