#pragma once

#include <semaphore.h>
#include <unistd.h>

#include "PLOVBaseMutex.h"

// A POSIX semaphore. The calls return 0 or an error number: EINVAL when construction failed, EINTR
// when a signal ends a wait. Only the process that constructed it destroys or closes it.
class PLOVPosixSem : public PLOVBaseMutex {
 public:
  // Opens or creates a named one. `adjustToInitial` raises an existing one to `initialValue`.
  PLOVPosixSem(const char* name, unsigned int initialValue, bool keepName, bool adjustToInitial);

  // Between threads.
  explicit PLOVPosixSem(unsigned int initialValue);

  // Between processes, in shared memory that the caller owns. `ownerCell`, if given, names the
  // process that holds the lock, so that a survivor can release it.
  PLOVPosixSem(unsigned int initialValue, sem_t* sem, int* ownerCell);
  ~PLOVPosixSem() override;

  // Returns 0 or -1.
  int CommonUnnamedInit(unsigned int value, bool shared);

  int Lock() override;
  int Unlock() override;
  int TryLock() override;

  // These two leave the owner cell alone.
  int Wait();
  int Post();

  // -1 on failure.
  int GetValue();

  void SetOwnerPid(bool held);

  // -1 when nobody holds it, or there is no owner cell.
  int GetOwnerPid() const;

  // Unlocks on behalf of a process that has died; -1 when `pid` is not the holder.
  int ReleaseIfHeld(int pid);

 private:
  int call(int (*operation)(sem_t*));
  int recordOwner(int result);
  void raiseTo(unsigned int initialValue);

  sem_t ownSem = {};
  sem_t* m_pSem = nullptr;
  int* ownerCell = nullptr;
  bool unnamed = true;
  int creatorPid = getpid();
};
