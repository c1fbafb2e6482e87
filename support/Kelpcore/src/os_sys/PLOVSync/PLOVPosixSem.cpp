#include "PLOVPosixSem.h"

#include <atomic>

#include "QvLog.h"
#include "lock_calls.h"

namespace {

constexpr int kNobody = -1;

sem_t* openNamed(const char* name, unsigned int initialValue) {
  const kelpcore::ScopedOpenUmask openToAll;
  sem_t* sem = sem_open(name, O_CREAT, 0666, initialValue);
  return sem == SEM_FAILED ? nullptr : sem;
}

}  // namespace

PLOVPosixSem::PLOVPosixSem(const char* name, unsigned int initialValue, bool keepName,
                           bool adjustToInitial)
    : unnamed(false) {
  if (!name) {
    initError = EINVAL;
    return;
  }

  m_pSem = openNamed(name, initialValue);
  initError = m_pSem ? 0 : errno;
  if (!m_pSem)
    QV_LOG_DBG("PLOVPosixSem::PLOVPosixSem construct failed, errno=%d", initError);
  else if (adjustToInitial)
    raiseTo(initialValue);
  if (!m_pSem || !keepName)
    sem_unlink(name);
}

PLOVPosixSem::PLOVPosixSem(unsigned int initialValue) : m_pSem(&ownSem) {
  CommonUnnamedInit(initialValue, false);
}

PLOVPosixSem::PLOVPosixSem(unsigned int initialValue, sem_t* sem, int* ownerCell)
    : m_pSem(sem), ownerCell(ownerCell) {
  SetOwnerPid(false);
  CommonUnnamedInit(initialValue, true);
}

PLOVPosixSem::~PLOVPosixSem() {
  if (creatorPid == getpid())
    call(unnamed ? sem_destroy : sem_close);
}

int PLOVPosixSem::CommonUnnamedInit(unsigned int value, bool shared) {
  creatorPid = getpid();
  if (!m_pSem || sem_init(m_pSem, shared, value) != 0) {
    initError = m_pSem ? errno : EINVAL;
    m_pSem = nullptr;
    QV_LOG_DBG("PLOVPosixSem::CommonInit construct failed, errno=%d", initError);
    return -1;
  }

  initError = 0;
  int current = 0;
  const int result = sem_getvalue(m_pSem, &current);
  QV_LOG_DBG("PLOVPosixSem::CommonInit, m_pSem=%p, getvalue from sem, ret=%d, value=%d",
             static_cast<void*>(m_pSem), result, current);
  return 0;
}

int PLOVPosixSem::Lock() {
  return recordOwner(Wait());
}

int PLOVPosixSem::Unlock() {
  SetOwnerPid(false);
  return Post();
}

int PLOVPosixSem::TryLock() {
  return recordOwner(call(sem_trywait));
}

int PLOVPosixSem::Wait() {
  return call(sem_wait);
}

int PLOVPosixSem::Post() {
  return call(sem_post);
}

int PLOVPosixSem::GetValue() {
  int value = 0;
  return m_pSem && sem_getvalue(m_pSem, &value) == 0 ? value : -1;
}

void PLOVPosixSem::SetOwnerPid(bool held) {
  if (ownerCell)
    std::atomic_ref<int>(*ownerCell).store(held ? getpid() : kNobody);
}

int PLOVPosixSem::GetOwnerPid() const {
  return ownerCell ? std::atomic_ref<int>(*ownerCell).load() : kNobody;
}

int PLOVPosixSem::ReleaseIfHeld(int pid) {
  // A failed waitpid gives -1 too, and a post for that would let two holders in.
  if (pid == kNobody || GetOwnerPid() != pid)
    return -1;

  const int result = Unlock();
  QV_LOG_INF("INFO: Forcibly releasing posix semaphore formerly held by [%d]", pid);
  return result;
}

int PLOVPosixSem::call(int (*operation)(sem_t*)) {
  if (!m_pSem)
    return EINVAL;
  return operation(m_pSem) == 0 ? 0 : errno;
}

int PLOVPosixSem::recordOwner(int result) {
  if (result == 0)
    SetOwnerPid(true);
  return result;
}

void PLOVPosixSem::raiseTo(unsigned int initialValue) {
  int value = 0;
  int result = sem_getvalue(m_pSem, &value);
  QV_LOG_DBG(
      "PLOVPosixSem::PLOVPosixSem, adjust value to initial setting. Before PLOVPosixSem, m_pSem=%p, initialValue=%d, getvalue from sem, ret=%d, value=%d",
      static_cast<void*>(m_pSem), initialValue, result, value);
  while (value < static_cast<int>(initialValue) && Post() == 0)
    ++value;
  result = sem_getvalue(m_pSem, &value);
  QV_LOG_DBG(
      "PLOVPosixSem::PLOVPosixSem, adjust value to initial setting. After PLOVPosixSem, m_pSem=%p, initialValue=%d, getvalue from sem, ret=%d, value=%d",
      static_cast<void*>(m_pSem), initialValue, result, value);
}
