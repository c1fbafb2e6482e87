#include "PLOVFileMutex.h"

#include <cstring>

#include "QvLog.h"
#include "c_text.h"
#include "lock_calls.h"
#include "os_functions.h"

using namespace kelpcore;
using primitives::Descriptor;

namespace {

Descriptor createLockFile(const char* path, int flags) {
  const ScopedOpenUmask openToAll;
  return Descriptor(open(path, O_WRONLY | O_CREAT | flags, 0666));
}

}  // namespace

PLOVNamedMutex::PLOVNamedMutex(const char* path) {
  path = primitives::orEmpty(path);
  Descriptor file = createLockFile(path, O_TRUNC);
  if (!file) {
    QV_LOG_INF("Failed to create lock %s : %s", path, std::strerror(errno));
    return;
  }
  m_file = Descriptor(RelocateDescriptor(file.release()));
  m_path = path;
  initError = 0;
}

PLOVNamedMutex::~PLOVNamedMutex() {
  if (m_file)
    unlink(m_path.c_str());
}

int PLOVNamedMutex::Lock() {
  return lockWholeFile(m_file.get(), F_SETLKW, F_WRLCK);
}

int PLOVNamedMutex::Unlock() {
  return lockWholeFile(m_file.get(), F_SETLKW, F_UNLCK);
}

void PLOVFileMutex::Init(const char* path, bool retryOnInterrupt) {
  m_file = Descriptor();
  m_retryOnInterrupt = retryOnInterrupt;
  initError = -1;
  if (!primitives::hasText(path)) {
    std::strcpy(errorText, "Invalid filename specified for file lock");
    return;
  }

  Descriptor file(open(path, O_WRONLY));
  if (!file && errno == ENOENT)
    file = createLockFile(path, O_EXCL);
  // Another process may have created it between the two calls.
  if (!file && errno == EEXIST)
    file = Descriptor(open(path, O_WRONLY));
  if (!file) {
    std::snprintf(errorText, sizeof errorText, "Failed to open lockfile %s : %s", path,
                  std::strerror(errno));
    return;
  }
  m_file = Descriptor(RelocateDescriptor(file.release()));
  initError = 0;
}

int PLOVFileMutex::Lock() {
  return request(F_WRLCK);
}

int PLOVFileMutex::Unlock() {
  return request(F_UNLCK);
}

int PLOVFileMutex::request(short type) {
  const int result = lockWholeFile(m_file.get(), F_SETLKW, type);
  if (result != 0 && errno == EINTR && m_retryOnInterrupt)
    return lockWholeFile(m_file.get(), F_SETLKW, type);
  return result;
}
