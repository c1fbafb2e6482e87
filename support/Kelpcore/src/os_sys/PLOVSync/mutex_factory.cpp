#include "mutex_factory.h"

#include "PLOVFileMutex.h"
#include "PLOVMutex.h"
#include "PLOVSemaphore.h"

PLOVBaseMutex* PLOVRequestMutex(int kind, const char* path, int permissions, int ownerPid) {
  switch (kind) {
    case PLOV_MUTEX_THREAD:
      return new PLOVMutex(false);
    case PLOV_MUTEX_FILE:
      return new PLOVNamedMutex(path);
    case PLOV_MUTEX_SEMAPHORE:
      return new PLOVSemaphore(path, nullptr, permissions, ownerPid, true);
    default:
      return nullptr;
  }
}

void PLOVDestroyMutex(PLOVBaseMutex* mutex) {
  delete mutex;
}
