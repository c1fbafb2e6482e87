// O_NONBLOCK would not do: libldap clears it whenever it has waited during a TLS handshake. So a
// layer of our own lies over libldap's plain TCP one, and asks for each call not to block.

#include "non_blocking_io.h"

#include <sys/socket.h>

namespace zelldap {
namespace {

int socketOf(const Sockbuf_IO_Desc* layer) {
  int socket = -1;
  ber_sockbuf_ctrl(layer->sbiod_sb, LBER_SB_OPT_GET_FD, &socket);
  return socket;
}

int passControlDown(Sockbuf_IO_Desc* layer, int option, void* argument) {
  return LBER_SBIOD_CTRL_NEXT(layer, option, argument);
}

ber_slen_t readAtOnce(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t size) {
  return recv(socketOf(layer), buffer, size, MSG_DONTWAIT);
}

ber_slen_t writeAtOnce(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t size) {
  return send(socketOf(layer), buffer, size, MSG_DONTWAIT);
}

constinit Sockbuf_IO g_layer = {.sbi_setup = nullptr,
                                .sbi_remove = nullptr,
                                .sbi_ctrl = passControlDown,
                                .sbi_read = readAtOnce,
                                .sbi_write = writeAtOnce,
                                .sbi_close = nullptr};

}  // namespace

bool useNonBlockingIo(LDAP* handle) {
  Sockbuf* stream = nullptr;
  ldap_get_option(handle, LDAP_OPT_SOCKBUF, &stream);
  return ber_sockbuf_add_io(stream, &g_layer, LBER_SBIOD_LEVEL_PROVIDER, nullptr) == 0;
}

}  // namespace zelldap
