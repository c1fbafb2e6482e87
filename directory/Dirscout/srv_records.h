// The servers that DNS service records name, in the order of the answer. Priority and weight are
// not used.
#pragma once

#include <span>

#include "scout_types.h"

namespace dirscout {

// Asks the system's resolver. A failure is logged, and reported on standard error.
Findings querySrvRecords(const std::string& name);

// Skips records that are of another type or malformed. A malformed reply has none.
std::vector<ad_server_node> parseSrvReply(std::span<const unsigned char> reply);

}  // namespace dirscout
