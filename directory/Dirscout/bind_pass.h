#pragma once

#include "scout_options.h"
#include "scout_types.h"

namespace dirscout {

// Tries the account on all `servers` at once, plain and then with StartTLS, and gives the first
// `maxserver` that accept it, in order of arrival. It waits about 60 ms for that many, and up to 15
// seconds for the first.
//
// Workers that are still binding run on after it returns. They share nothing with the caller, but
// they do use libldap and its TLS library, so the process must end without running destructors.
Findings findConnectable(const std::vector<ad_server_node>& servers, const Options& options);

}  // namespace dirscout
