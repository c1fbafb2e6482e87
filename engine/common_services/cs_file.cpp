// The buffer holds either bytes read ahead or bytes waiting to be written, never both. The caller's
// position is the descriptor's, less the former or plus the latter.
#include "cs_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

#include "cs_mutex.h"
#include "pool_object.h"
#include "write_all.h"

struct _tagCS_FILE : cs::PoolObject {
  primitives::Descriptor descriptor;
  cs::PoolArray<char> buffer;  // NULL, like the mutex, unless the file is buffered.
  cs::MutexOwner mutex;
  uint32_t readFill = 0;
  uint32_t readPosition = 0;
  uint32_t pending = 0;

  uint32_t readAhead() const { return readFill - readPosition; }
};

namespace {

constexpr uint32_t kBufferSize = 4096;
constexpr int kLockKindBits = 0xF;

using Lock = primitives::Owner<CS_MUTEX, cs_unlockMutex>;

Lock lock(const CS_FILE& file) {
  cs_lockMutex(file.mutex.get());
  return Lock(file.mutex.get());
}

int systemFlagsOf(uint32_t flags) {
  const int writeMode = flags & CS_FILE_READ ? O_RDWR : O_WRONLY;
  return (flags & CS_FILE_WRITE ? writeMode : O_RDONLY) | (flags & CS_FILE_CREATE ? O_CREAT : 0) |
         (flags & CS_FILE_APPEND ? O_APPEND : 0) | (flags & CS_FILE_TRUNCATE ? O_TRUNC : 0) |
         (flags & CS_FILE_EXCLUSIVE ? O_EXCL : 0) | O_CLOEXEC;
}

int addBuffer(CS_FILE& file) {
  file.buffer = cs::allocateArray<char>(file.pool, kBufferSize);
  if (!file.buffer)
    return CS_E_NO_MEMORY;
  CS_MUTEX* mutex = nullptr;
  const int rc = cs_createMutex(file.pool, 0, &mutex);
  file.mutex.reset(mutex);
  return rc;
}

// The functions that move bytes drop what they have dealt with from the front of `rest`.

int readOnce(const CS_FILE& file, std::span<char>& rest) {
  const ssize_t count = TEMP_FAILURE_RETRY(read(file.descriptor.get(), rest.data(), rest.size()));
  if (count <= 0)
    return count == 0 ? CS_E_END : CS_E_FAILED;
  rest = rest.subspan(count);
  return CS_OK;
}

int writeAll(const CS_FILE& file, std::string_view& rest) {
  return primitives::writeAll(file.descriptor.get(), rest) ? CS_OK : CS_E_FAILED;
}

int flush(CS_FILE& file) {
  if (file.pending == 0)
    return CS_OK;
  std::string_view rest(file.buffer.get(), file.pending);
  const int rc = writeAll(file, rest);
  // What did reach the file must not be written again by a later flush.
  std::memmove(file.buffer.get(), rest.data(), rest.size());
  file.pending = rest.size();
  return rc;
}

int dropReadAhead(CS_FILE& file) {
  if (file.readAhead() != 0 && lseek(file.descriptor.get(), -off_t{file.readAhead()}, SEEK_CUR) < 0)
    return CS_E_FAILED;
  file.readFill = file.readPosition = 0;
  return CS_OK;
}

int readSomeBuffered(CS_FILE& file, std::span<char>& rest) {
  if (file.readAhead() == 0) {
    file.readFill = file.readPosition = 0;
    if (rest.size() >= kBufferSize)
      return readOnce(file, rest);

    std::span<char> room(file.buffer.get(), kBufferSize);
    if (const int rc = readOnce(file, room); rc != CS_OK)
      return rc;
    file.readFill = kBufferSize - room.size();
  }
  const size_t count = std::min<size_t>(rest.size(), file.readAhead());
  std::memcpy(rest.data(), &file.buffer[file.readPosition], count);
  file.readPosition += count;
  rest = rest.subspan(count);
  return CS_OK;
}

int readBuffered(CS_FILE& file, std::span<char>& rest) {
  const Lock held = lock(file);
  int rc = flush(file);
  while (rc == CS_OK && !rest.empty())
    rc = readSomeBuffered(file, rest);
  return rc;
}

int writeBuffered(CS_FILE& file, std::string_view& rest) {
  const Lock held = lock(file);
  int rc = dropReadAhead(file);
  while (rc == CS_OK && !rest.empty()) {
    const size_t count = std::min<size_t>(rest.size(), kBufferSize - file.pending);
    std::memcpy(file.buffer.get() + file.pending, rest.data(), count);
    file.pending += count;
    rest.remove_prefix(count);
    if (file.pending == kBufferSize)
      rc = flush(file);
  }
  return rc;
}

int seekUnbuffered(const CS_FILE& file, int whence, int64_t& position) {
  static_assert(CS_SEEK_SET == SEEK_SET && CS_SEEK_CURRENT == SEEK_CUR && CS_SEEK_END == SEEK_END);
  const off_t reached = lseek(file.descriptor.get(), position, whence);
  position = std::max<off_t>(reached, 0);
  return reached < 0 ? CS_E_FAILED : CS_OK;
}

int seekBuffered(CS_FILE& file, int whence, int64_t& position) {
  if (const int rc = flush(file); rc != CS_OK)
    return rc;
  const off_t bufferEnd = lseek(file.descriptor.get(), 0, SEEK_CUR);
  if (bufferEnd < 0)
    return CS_E_FAILED;

  uint64_t base = whence == CS_SEEK_CURRENT ? bufferEnd - file.readAhead() : 0;
  if (whence == CS_SEEK_END) {
    if (const int rc = cs_getFileInfo(&file, CS_FILE_INFO_SIZE, &base, sizeof base); rc != CS_OK)
      return rc;
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, position, &target))
    return CS_E_FAILED;

  const off_t bufferStart = bufferEnd - file.readFill;
  if (target >= bufferStart && target <= bufferEnd)
    file.readPosition = target - bufferStart;
  else if (lseek(file.descriptor.get(), target, SEEK_SET) >= 0)
    file.readFill = file.readPosition = 0;
  else
    return CS_E_FAILED;
  position = target;
  return CS_OK;
}

int setLock(const CS_FILE* file, short kind, int command) {
  if (!file)
    return CS_E_FAILED;
  struct flock wholeFile = {};
  wholeFile.l_type = kind;
  wholeFile.l_whence = SEEK_SET;
  if (TEMP_FAILURE_RETRY(fcntl(file->descriptor.get(), command, &wholeFile)) == 0)
    return CS_OK;
  return errno == EAGAIN || errno == EACCES ? CS_E_LOCKED : CS_E_FAILED;
}

}  // namespace

int cs_openFileEx(CS_POOL* pool, const CS_PATH* path, uint32_t flags, CS_FILE** file) {
  if (!file)
    return CS_E_FAILED;
  *file = nullptr;
  if (!path)
    return CS_E_FAILED;
  if (!(flags & (CS_FILE_READ | CS_FILE_WRITE)) ||
      (flags & CS_FILE_EXCLUSIVE && !(flags & CS_FILE_CREATE)))
    return CS_E_UNSUPPORTED;

  // Memory comes first, so that a lack of it creates and truncates nothing.
  auto created = cs::create<CS_FILE>(pool);
  if (!created)
    return CS_E_NO_MEMORY;
  if (const int rc = flags & CS_FILE_BUFFERED ? addBuffer(*created) : CS_OK; rc != CS_OK)
    return rc;

  created->descriptor =
      primitives::Descriptor(open(cs_getOSPath(path), systemFlagsOf(flags), 0600));
  if (!created->descriptor)
    return CS_E_FAILED;
  *file = created.release();
  return CS_OK;
}

int cs_closeFile(CS_FILE** file) {
  if (!file || !*file)
    return CS_E_FAILED;

  CS_FILE& open = **file;
  int rc = CS_OK;
  if (open.descriptor) {
    const int flushed = flush(open);
    // Some file systems report a failed write only now. The descriptor is gone all the same.
    const bool closed = close(open.descriptor.release()) == 0 || errno == EINTR;
    if (flushed != CS_OK)
      return flushed;
    rc = closed ? CS_OK : CS_E_FAILED;
  }
  CS_MUTEX* mutex = open.mutex.release();
  if (const int destroyed = mutex ? cs_destroyMutex(&mutex) : CS_OK; rc == CS_OK)
    rc = destroyed;
  cs::destroy(file);
  return rc;
}

int cs_readFile(CS_FILE* file, void* buffer, uint32_t length, uint32_t* count) {
  if (count)
    *count = 0;
  if (!file)
    return CS_E_FAILED;
  if (length == 0)
    return CS_OK;
  if (!buffer)
    return CS_E_FAILED;

  std::span<char> rest(static_cast<char*>(buffer), length);
  const int rc = file->buffer ? readBuffered(*file, rest) : readOnce(*file, rest);
  if (count)
    *count = length - rest.size();
  return rest.size() < length ? CS_OK : rc;
}

int cs_writeFile(CS_FILE* file, const void* data, uint32_t length, uint32_t* count) {
  if (count)
    *count = 0;
  if (!file || (!data && length != 0))
    return CS_E_FAILED;

  std::string_view rest(static_cast<const char*>(data), length);
  const int rc = file->buffer ? writeBuffered(*file, rest) : writeAll(*file, rest);
  if (count)
    *count = length - rest.size();
  return rc;
}

int cs_flushFile(CS_FILE* file) {
  return file ? flush(*file) : CS_E_FAILED;
}

int cs_seekFile(CS_FILE* file, int whence, int64_t* position) {
  if (!file || !position || whence < CS_SEEK_SET || whence > CS_SEEK_END)
    return CS_E_FAILED;
  return file->buffer ? seekBuffered(*file, whence, *position)
                      : seekUnbuffered(*file, whence, *position);
}

int cs_getFileInfo(CS_FILE* file, int infoType, void* info, uint32_t infoSize) {
  if (!file || infoType != CS_FILE_INFO_SIZE || !info || infoSize != sizeof(uint64_t))
    return CS_E_FAILED;
  if (const int rc = flush(*file); rc != CS_OK)
    return rc;
  struct stat status;
  if (fstat(file->descriptor.get(), &status) != 0)
    return CS_E_FAILED;

  const uint64_t size = status.st_size;
  std::memcpy(info, &size, sizeof size);
  return CS_OK;
}

int cs_truncFile(CS_FILE* file, int64_t length) {
  // Whatever stayed in the buffer would bring back bytes that were cut off.
  if (!file || flush(*file) != CS_OK || dropReadAhead(*file) != CS_OK)
    return CS_E_FAILED;
  if (TEMP_FAILURE_RETRY(ftruncate(file->descriptor.get(), length)) != 0)
    return CS_E_FAILED;
  return cs_seekFile(file, CS_SEEK_SET, &length);
}

int cs_lockFile(CS_FILE* file, int lockType) {
  return setLock(file, (lockType & kLockKindBits) == CS_LOCK_SHARED ? F_RDLCK : F_WRLCK,
                 lockType & CS_LOCK_NO_WAIT ? F_SETLK : F_SETLKW);
}

int cs_unlockFile(CS_FILE* file) {
  return setLock(file, F_UNLCK, F_SETLK);
}
