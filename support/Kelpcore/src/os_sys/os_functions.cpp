#include "os_functions.h"

#include <fcntl.h>
#include <netdb.h>

#include <initializer_list>

#include "owners.h"

int write_id_into_file(int id, const char* path) {
  const primitives::Descriptor file(creat(path, 0666));
  return file && dprintf(file.get(), "%d", id) > 0;
}

int RelocateDescriptor(int fd) {
  constexpr int kFirstHighDescriptor = 256;
  if (fd > kFirstHighDescriptor)
    return fd;

  const int moved = fcntl(fd, F_DUPFD, kFirstHighDescriptor);
  if (moved < 0)
    return fd;
  close(fd);
  return moved;
}

sighandler_t dalk_signal(int sig, sighandler_t handler) {
  return dalk_signal_internal(sig, handler, false);
}

sighandler_t dalk_signal_reentrant(int sig, sighandler_t handler) {
  return dalk_signal_internal(sig, handler, true);
}

sighandler_t dalk_signal_internal(int sig, sighandler_t handler, bool restart) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = restart ? SA_RESTART : SA_INTERRUPT;
  sigemptyset(&action.sa_mask);
  for (const int blocked : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGINT, SIGQUIT})
    sigaddset(&action.sa_mask, blocked);

  struct sigaction previous = {};
  return sigaction(sig, &action, &previous) == 0 ? previous.sa_handler : SIG_ERR;
}

void init_nsswitch_libs() {
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_flags = AI_CANONNAME;

  // No module knows this name, so each is loaded and asked.
  addrinfo* found = nullptr;
  if (getaddrinfo("no-such-host.invalid", "domain", &hints, &found) == 0)
    freeaddrinfo(found);
}
