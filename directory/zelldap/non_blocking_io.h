#pragma once

#include <ldap.h>

namespace zelldap {

// From here on no read or write on the open connection blocks, so that libldap's time limits, which
// cover only its waits, also hold for a server that stalls in the middle of a message or a TLS
// record. Fails only for lack of memory.
bool useNonBlockingIo(LDAP* handle);

}  // namespace zelldap
