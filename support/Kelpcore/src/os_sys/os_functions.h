// Small services of the operating system.
#pragma once

#include <csignal>

extern "C" {

// Replaces the file by `id` in decimal. Returns 1, or 0 on failure.
int write_id_into_file(int id, const char* path);

// Moves a descriptor to 256 or above, if it can, to leave the low numbers to those who need them.
int RelocateDescriptor(int fd);

// Install a handler that the signals for ending and reloading a service do not interrupt, and
// return the previous one or SIG_ERR. With dalk_signal an interrupted system call fails; with
// dalk_signal_reentrant it is restarted.
sighandler_t dalk_signal(int sig, sighandler_t handler);
sighandler_t dalk_signal_reentrant(int sig, sighandler_t handler);
sighandler_t dalk_signal_internal(int sig, sighandler_t handler, bool restart);

// Has the C library load its name-service modules now, while it can still reach them.
void init_nsswitch_libs();
}
