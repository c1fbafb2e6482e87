#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ldap_settings.h"

namespace dirscout {

enum ExitCode {
  DIRSCOUT_OK = 0,
  ERROR_INVALID_PARAMETER = 1,
  ERROR_INIT_ENVIRONMENT = 2,  // The resolver library cannot be loaded.
  ERROR_NO_DNS_RECORDS = 3,
  ERROR_NO_CONNECTION = 4,
  ERROR_INVALID_ACCOUNT = 5,  // No server accepted the bind, and at least one blamed the account.
};

struct ad_server_node {
  std::string hostname;
  uint16_t port = 0;

  // Of the bind that succeeded.
  LdapsMode ldaps_mode = LDAPS_MODE_PLAIN;
  double response_time = 0;  // In milliseconds.
};

// Some servers, or why there are none.
struct Findings {
  ExitCode exit_code;
  std::vector<ad_server_node> servers = {};
};

}  // namespace dirscout
