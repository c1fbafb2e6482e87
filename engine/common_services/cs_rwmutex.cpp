// One atomic word holds the number of readers and a writer bit. While the bit is clear, a reader
// enters and leaves by changing that word alone.
//
// A writer takes the gate, keeps it for its whole hold, and sets the bit. Readers that see the bit
// queue at the gate. If readers are inside, the writer sleeps until the last of them wakes it.
// Both waits are on semaphores, which have no owner, so any thread can end either.
#include "cs_rwmutex.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>

#include "pool_object.h"

struct _tagCS_RWMUTEX : cs::PoolObject {
  sem_t gate = {};  // One permit.
  sem_t readersGone = {};
  // Every request writes `state`; the padding keeps the heap's other blocks off its cache line.
  char paddingBefore[56] = {};
  std::atomic<uint64_t> state = 0;
  char paddingAfter[56] = {};
};

namespace {

// A lock-based atomic would not work between processes.
static_assert(std::atomic<uint64_t>::is_always_lock_free);

constexpr uint64_t kReaders = UINT32_MAX;
constexpr uint64_t kWriter = kReaders + 1;

enum class Entry { kEntered, kWriterPresent, kFull };

void waitFor(sem_t& semaphore) {
  while (sem_wait(&semaphore) != 0 && errno == EINTR) {
  }
}

// Here and on leaving, the first exchange guesses the state of a lone reader. Loading the state
// first would fetch its cache line twice: once to read it and again to write it.
Entry tryToEnter(CS_RWMUTEX* mutex) {
  uint64_t state = 0;
  while (!mutex->state.compare_exchange_weak(state, state + 1)) {
    if (state & kWriter)
      return Entry::kWriterPresent;
    if (state == kReaders)
      return Entry::kFull;
  }
  return Entry::kEntered;
}

}  // namespace

int cs_createRWMutex(CS_POOL* pool, uint32_t flags, CS_RWMUTEX** mutex) {
  if (!mutex)
    return CS_E_FAILED;
  auto created = cs::create<CS_RWMUTEX>(pool);
  if (!created)
    return CS_E_NO_MEMORY;

  const bool isShared = flags & CS_RWMUTEX_PROCESS_SHARED;
  if (sem_init(&created->readersGone, isShared, 0) != 0)
    return CS_E_FAILED;
  if (sem_init(&created->gate, isShared, 1) != 0) {
    sem_destroy(&created->readersGone);
    return CS_E_FAILED;
  }
  *mutex = created.release();
  return CS_OK;
}

int cs_acquireRWMutexShared(CS_RWMUTEX* mutex) {
  if (!mutex)
    return CS_E_FAILED;

  Entry entry = tryToEnter(mutex);
  if (entry == Entry::kWriterPresent) {
    // No writer is present while we hold the gate.
    waitFor(mutex->gate);
    entry = tryToEnter(mutex);
    sem_post(&mutex->gate);
  }
  return entry == Entry::kEntered ? CS_OK : CS_E_TOO_MANY_READERS;
}

int cs_releaseRWMutexShared(CS_RWMUTEX* mutex) {
  if (!mutex)
    return CS_E_FAILED;

  uint64_t state = 1;
  while (!mutex->state.compare_exchange_weak(state, state - 1)) {
    if ((state & kReaders) == 0)
      return CS_E_NOT_HELD;
  }
  if (state == kWriter + 1)
    sem_post(&mutex->readersGone);
  return CS_OK;
}

int cs_acquireRWMutexExclusive(CS_RWMUTEX* mutex) {
  if (!mutex)
    return CS_E_FAILED;

  waitFor(mutex->gate);
  if (mutex->state.fetch_or(kWriter) != 0)
    waitFor(mutex->readersGone);
  return CS_OK;
}

int cs_releaseRWMutexExclusive(CS_RWMUTEX* mutex) {
  if (!mutex)
    return CS_E_FAILED;

  // A stray release must not give the gate a second permit.
  if (mutex->state.fetch_and(~kWriter) & kWriter)
    sem_post(&mutex->gate);
  return CS_OK;
}

int cs_destroyRWMutex(CS_RWMUTEX** mutex) {
  if (!mutex || !*mutex)
    return CS_E_FAILED;

  // Readers get in as soon as a writer has cleared its bit, so it may still be opening the gate.
  CS_RWMUTEX& doomed = **mutex;
  if (!(doomed.state & kWriter))
    waitFor(doomed.gate);
  sem_destroy(&doomed.gate);
  sem_destroy(&doomed.readersGone);
  return cs::destroy(mutex);
}
