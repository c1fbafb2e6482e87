#pragma once

#include <string>

#include "PLOVBaseMutex.h"

// A System V semaphore: excludes threads and processes, and is released when its holder dies. The
// calls return 0 or -1. Without a set they do nothing and succeed, unless Init has failed.
class PLOVSemaphore : public PLOVBaseMutex {
 public:
  PLOVSemaphore() = default;
  PLOVSemaphore(const char* keyFile, const char* idFile, int permissions, int ownerPid,
                bool setInitialValue) {
    Init(keyFile, idFile, permissions, ownerPid, setInitialValue);
  }
  ~PLOVSemaphore() override { Remove(); }

  // Opens or creates the set of `keyFile`, or a private one if that is null. `idFile`, if given,
  // records the set, so that the next run can remove what this one left. An `ownerPid` of -1 means
  // this process. With `setInitialValue` the lock starts free.
  void Init(const char* keyFile, const char* idFile, int permissions, int ownerPid,
            bool setInitialValue);

  // Removes the set and the ID file, in the owner's process only.
  void Remove();

  int Lock() override { return IncrementSemaphore(-1); }
  int Unlock() override { return IncrementSemaphore(1); }
  int IncrementSemaphore(int n);

  static void DeleteOldSemaphore(const char* idFile);
  void WriteSemaphoreID() const;

 private:
  std::string m_idFile;
  int m_ownerPid = -1;
  int m_semId = -1;
  bool m_hasInitFailed = false;
};
