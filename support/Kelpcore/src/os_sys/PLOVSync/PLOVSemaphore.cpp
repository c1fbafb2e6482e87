#include "PLOVSemaphore.h"

#include <cstring>

#include "QvLog.h"
#include "ascii.h"
#include "c_text.h"
#include "lock_calls.h"
#include "number_text.h"
#include "owners.h"

using namespace kelpcore;
using primitives::Descriptor;

namespace {

// Returns -1 on failure, as ftok does.
key_t keyOf(const char* keyFile) {
  if (!keyFile)
    return IPC_PRIVATE;
  if (access(keyFile, F_OK) != 0 && !primitives::FileOwner(std::fopen(keyFile, "w")))
    return -1;
  return semaphoreKeyOf(keyFile);
}

}  // namespace

void PLOVSemaphore::Init(const char* keyFile, const char* idFile, int permissions, int ownerPid,
                         bool setInitialValue) {
  initError = -1;
  m_hasInitFailed = true;
  if (primitives::hasText(idFile))
    DeleteOldSemaphore(idFile);

  const key_t key = keyOf(keyFile);
  if (key == -1)
    return;
  const int id = semget(key, 1, permissions | IPC_CREAT);
  if (id < 0) {
    QV_LOG_INF("ERROR: Failed to allocate  semaphore with %d:%s\n", errno, std::strerror(errno));
    return;
  }
  if (setInitialValue && setSemaphoreFree(id) != 0) {
    QV_LOG_INF("ERROR: Failed to set initial semaphore value with [%d: %s]", errno,
               std::strerror(errno));
    return;
  }

  initError = 0;
  m_hasInitFailed = false;
  m_semId = id;
  m_idFile = primitives::orEmpty(idFile);
  m_ownerPid = ownerPid == -1 ? getpid() : ownerPid;
  WriteSemaphoreID();
}

void PLOVSemaphore::Remove() {
  if (m_semId == -1 || m_ownerPid != getpid())
    return;

  if (semctl(m_semId, 0, IPC_RMID) == 0 && !m_idFile.empty())
    unlink(m_idFile.c_str());
  m_semId = -1;
  m_idFile.clear();
}

int PLOVSemaphore::IncrementSemaphore(int n) {
  if (m_hasInitFailed)
    return -1;
  return m_semId == -1 ? 0 : addToSemaphore(m_semId, n);
}

void PLOVSemaphore::DeleteOldSemaphore(const char* idFile) {
  const Descriptor file(open(idFile, O_RDONLY));
  if (!file)
    return;

  char text[512] = {};
  if (read(file.get(), text, sizeof text - 1) > 0 && ascii::isDigit(text[0]))
    semctl(primitives::parseInt32(text).value, 0, IPC_RMID);
  unlink(idFile);
}

void PLOVSemaphore::WriteSemaphoreID() const {
  if (m_idFile.empty())
    return;

  const Descriptor file(open(m_idFile.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644));
  if (file && dprintf(file.get(), "%d", m_semId) > 0)
    return;
  QV_LOG_INF("WARNING: Failed to save semaphore ID [%d] to file [%s] with [%d: %s]", m_semId,
             m_idFile.c_str(), errno, std::strerror(errno));
  QV_LOG_INF(
      "CONTINUED: After the service stops, please confirm the semaphore was deleted with 'ipcs -s'");
}
