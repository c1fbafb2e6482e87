// The system calls under both the lock classes and the procedural locks.
#pragma once

#include <fcntl.h>
#include <sys/sem.h>
#include <sys/stat.h>

namespace kelpcore {

// Sets a record lock of `type` on the whole file with F_SETLK or F_SETLKW. Returns 0 or -1.
inline int lockWholeFile(int fd, int command, short type) {
  struct flock request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  return fcntl(fd, command, &request);
}

inline key_t semaphoreKeyOf(const char* keyFile) {
  return ftok(keyFile, 'a');
}

// Adds to the set's one semaphore; the kernel undoes it when the process ends. Returns 0 or -1.
inline int addToSemaphore(int id, int amount, int flags = 0) {
  sembuf operation = {0, static_cast<short>(amount), static_cast<short>(SEM_UNDO | flags)};
  return semop(id, &operation, 1);
}

// The last argument of semctl, which the C library leaves to its caller to declare.
union SemaphoreArgument {
  int value;
  semid_ds* status;
};

inline int setSemaphoreFree(int id) {
  return semctl(id, 0, SETVAL, SemaphoreArgument{.value = 1});
}

// Locks are created open to all users, since processes of several accounts share them.
class ScopedOpenUmask {
 public:
  ScopedOpenUmask() = default;
  ~ScopedOpenUmask() { umask(m_previous); }
  ScopedOpenUmask(const ScopedOpenUmask&) = delete;
  ScopedOpenUmask& operator=(const ScopedOpenUmask&) = delete;

 private:
  mode_t m_previous = umask(0);
};

}  // namespace kelpcore
