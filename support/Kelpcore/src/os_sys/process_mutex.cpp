#include "process_mutex.h"

#include <cerrno>

#include "lock_calls.h"
#include "os_functions.h"
#include "owners.h"

using namespace kelpcore;

namespace {

int changeSemaphore(int id, int amount, int flags) {
  if (id < 0)
    return -1;
  return addToSemaphore(id, amount, flags) == 0 ? 0 : errno;
}

}  // namespace

int initialize_mutex_sem(const char* keyFile) {
  if (!primitives::Descriptor(creat(keyFile, 0644)))
    return -1;
  const key_t key = semaphoreKeyOf(keyFile);
  if (key <= 0)
    return -1;

  const int id = semget(key, 1, IPC_CREAT | IPC_EXCL | 0666);
  if (id < 0)
    return errno == EEXIST ? semget(key, 1, 0666) : -1;
  return setSemaphoreFree(id) == 0 ? id : -1;
}

int finalize_mutex_sem(int id) {
  semctl(id, 0, IPC_RMID);
  return 0;
}

int require_mutex_sem(int id) {
  return wait_mutex_sem(id, false) == 0;
}

int require_read_mutex_sem(int id) {
  return require_mutex_sem(id);
}

int try_require_mutex_sem(int id) {
  return wait_mutex_sem(id, true) == 0;
}

int release_mutex_sem(int id) {
  return post_mutex_sem(id) == 0;
}

int testing_mutex_sem(int id) {
  // Linux records a process for the setting of the first value too, but no time of operation.
  semid_ds status = {};
  return semctl(id, 0, GETPID) > 0 &&
         semctl(id, 0, IPC_STAT, SemaphoreArgument{.status = &status}) == 0 &&
         status.sem_otime != 0;
}

int wait_mutex_sem(int id, bool noWait) {
  return changeSemaphore(id, -1, noWait ? IPC_NOWAIT : 0);
}

int post_mutex_sem(int id) {
  return changeSemaphore(id, 1, 0);
}

int initialize_mutex(const char* lockFile) {
  const int fd = open(lockFile, O_RDWR | O_CREAT | O_EXCL | O_TRUNC, 0644);
  return fd < 0 ? -1 : RelocateDescriptor(fd);
}

int finalize_mutex(int fd) {
  return close(fd) == 0;
}

int require_mutex(int fd) {
  return lockWholeFile(fd, F_SETLKW, F_WRLCK) == 0;
}

int try_require_mutex(int fd) {
  return lockWholeFile(fd, F_SETLK, F_WRLCK) == 0;
}

int require_mutex_read(int fd) {
  return lockWholeFile(fd, F_SETLKW, F_RDLCK) == 0;
}

int release_mutex(int fd) {
  return lockWholeFile(fd, F_SETLKW, F_UNLCK) == 0;
}
