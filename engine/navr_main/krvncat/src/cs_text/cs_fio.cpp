#include "cs_fio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "cs_str.h"
#include "owners.h"
#include "write_all.h"

namespace {

constexpr char kLogModule[] = "fio";
constexpr mode_t kFileMode = 0644;

bool isDirectory(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// What getcwd would give after chdir(path), and their failures, without disturbing the host's
// other threads by going there.
int resolveDirectory(const char* path, char (&resolved)[PATH_MAX]) {
  constexpr char kCaller[] = "CS_FIO_genFullPathDir";
  if (path[0] != '/' && !getcwd(resolved, sizeof resolved))
    return CS_FAIL_AS(kCaller, "get current directory failed: %s", strerror(errno));

  // Only a directory that may be entered has a "." that can be examined.
  char self[PATH_MAX + 2];
  CS_STR_snprintf(self, sizeof self, "%s/.", path);
  if (!CS_FIO_isFileExist(self) || !realpath(path, resolved))
    return CS_FAIL_AS(kCaller, "chdir failed: %s: %s", path, strerror(errno));
  return CS_TEXT_OK;
}

bool fits(size_t length, int size) {
  return size > 0 && length < static_cast<size_t>(size);
}

}  // namespace

int CS_FIO_openFP(const char* path, const char* mode, FILE** file) {
  if (file)
    *file = nullptr;
  if (!path || !mode || !file)
    return CS_FAIL("NULL args");

  *file = fopen(path, mode);
  if (!*file)
    return CS_FAIL("open file failed: %s: %s", path, strerror(errno));
  return CS_TEXT_OK;
}

int CS_FIO_closeFP(FILE* file) {
  if (!file)
    return CS_FAIL("null file handle");
  if (fclose(file) != 0)
    return CS_FAIL("close file failed: %s", strerror(errno));
  return CS_TEXT_OK;
}

int64_t CS_FIO_getSizeByFP(FILE* file, int keepPosition) {
  if (!file)
    return CS_FAIL("null file handle");

  const off_t position = keepPosition == 1 ? ftello(file) : 0;
  if (position < 0)
    return CS_FAIL("ftell failed: %s", strerror(errno));
  if (fseeko(file, 0, SEEK_END) != 0)
    return CS_FAIL("fseek failed: %s", strerror(errno));
  const off_t size = ftello(file);
  if (size < 0)
    return CS_FAIL("ftell failed: %s", strerror(errno));
  if (keepPosition == 1 && fseeko(file, position, SEEK_SET) != 0)
    return CS_FAIL("fseek failed: %s", strerror(errno));
  return size;
}

int CS_FIO_readFileToMem(const char* path, char** data, uint32_t* size) {
  if (!path || !data || !size)
    return CS_FAIL("NULL args");
  *data = nullptr;
  *size = 0;

  const primitives::FileOwner file(fopen(path, "rbe"));
  if (!file)
    return CS_FAIL("open file failed: %s: %s", path, strerror(errno));
  const int64_t fileSize = CS_FIO_getSizeByFP(file.get(), 1);
  if (fileSize < 0 || fileSize > INT_MAX)
    return CS_FAIL("get file size failed: %s", path);
  if (fileSize == 0)
    return CS_TEXT_OK;

  const int wanted = static_cast<int>(fileSize);
  primitives::MallocOwner<char> buffer(static_cast<char*>(malloc(wanted)));
  if (!buffer)
    return CS_FAIL("allocate memory failed: %d bytes", wanted);
  if (const int got = static_cast<int>(fread(buffer.get(), 1, wanted, file.get())); got != wanted)
    return CS_FAIL("read failed: %d/%d bytes", got, wanted);

  *data = buffer.release();
  *size = wanted;
  return CS_TEXT_OK;
}

int CS_FIO_mem2File(const void* data, uint32_t length, const char* path, int append) {
  if (!path || (!data && length > 0))
    return CS_FAIL("NULL args");

  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | ((append & 0xFF) ? O_APPEND : O_TRUNC);
  const primitives::Descriptor file(open(path, flags, kFileMode));
  if (!file)
    return CS_FAIL("open file failed: %s: %s", path, strerror(errno));
  std::string_view rest(static_cast<const char*>(data), length);
  if (!primitives::writeAll(file.get(), rest))
    return CS_FAIL("write file failed: %s: %s", path, strerror(errno));
  return CS_TEXT_OK;
}

int CS_FIO_isFileExist(const char* path) {
  struct stat status;
  return path && stat(path, &status) == 0;
}

int CS_FIO_isDirExist(const char* path) {
  return CS_FIO_isFileExist(path);
}

int CS_FIO_touch(const char* path) {
  if (!path)
    return CS_FAIL("NULL args");

  if (CS_FIO_isFileExist(path)) {
    if (utimensat(AT_FDCWD, path, nullptr, 0) != 0)
      return CS_FAIL("cannot update mtime: %s: %s", path, strerror(errno));
    return CS_TEXT_OK;
  }
  const primitives::Descriptor file(open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
  if (!file)
    return CS_FAIL("create file for touch failed: %s: %s", path, strerror(errno));
  return CS_TEXT_OK;
}

int CS_FIO_makeDir(const char* path, uint32_t mode) {
  if (!path)
    return CS_FAIL("NULL args");
  if (mkdir(path, mode) != 0 && !(errno == EEXIST && isDirectory(path)))
    return CS_FAIL("make directory failed: %s: %s", path, strerror(errno));
  return CS_TEXT_OK;
}

int CS_FIO_getTimeByName(const char* path, time_t* changed, time_t* modified, time_t* accessed) {
  struct stat status;
  if (!path || stat(path, &status) != 0)
    return CS_TEXT_E_FAILED;

  if (changed)
    *changed = status.st_ctime;
  if (modified)
    *modified = status.st_mtime;
  if (accessed)
    *accessed = status.st_atime;
  return CS_TEXT_OK;
}

const char* CS_FIO_getFileFromPath(const char* path) {
  const char* slash = path ? strrchr(path, '/') : nullptr;
  return slash ? slash + 1 : path;
}

int CS_FIO_appendSlash(char* path, int size) {
  if (!path)
    return CS_FAIL("NULL args");

  const std::string_view text = path;
  if (text.ends_with('/'))
    return CS_TEXT_OK;
  if (!fits(text.size() + 1, size))
    return CS_FAIL("buffer is too small to append a slash");
  return CS_STR_cat(path, "/", size);
}

int CS_FIO_genFullPathDir(const char* path, char* fullPath, int size) {
  if (!path || !fullPath)
    return CS_FAIL("NULL args");
  if (!*path)
    return CS_FAIL("original path length is 0");

  char resolved[PATH_MAX];
  const bool isPlain = path[0] == '/' && !strchr(path, '.');
  if (!isPlain && resolveDirectory(path, resolved) != CS_TEXT_OK)
    return CS_TEXT_E_FAILED;

  const char* directory = isPlain ? path : resolved;
  if (!fits(strlen(directory), size))
    return CS_FAIL("buffer is too small to append a slash");
  CS_STR_copy(fullPath, directory, size);
  if (const int rc = CS_FIO_appendSlash(fullPath, size); rc != CS_TEXT_OK)
    return rc;
  if (!CS_FIO_isDirExist(fullPath))
    return CS_FAIL("directory does not exist: %s", fullPath);
  return CS_TEXT_OK;
}

int CS_FIO_genFullPathFile(const char* path, char* fullPath, int size) {
  if (!path || !fullPath)
    return CS_FAIL("NULL args");

  char copy[1024];
  const size_t length = strlen(path);
  if (!fits(length, sizeof copy))
    return CS_FAIL("stat failed: %s: %s", path, strerror(ENAMETOOLONG));
  CS_STR_copy(copy, path, sizeof copy);
  if (length > 1 && copy[length - 1] == '/')
    copy[length - 1] = '\0';

  struct stat status;
  if (lstat(copy, &status) != 0)
    return CS_FAIL("stat failed: %s: %s", copy, strerror(errno));
  if (S_ISDIR(status.st_mode))
    return CS_FIO_genFullPathDir(copy, fullPath, size);

  const char* name = copy;
  const char* directory = ".";
  if (char* slash = strrchr(copy, '/')) {
    *slash = '\0';
    name = slash + 1;
    directory = slash == copy ? "/" : copy;
  }
  if (const int rc = CS_FIO_genFullPathDir(directory, fullPath, size); rc != CS_TEXT_OK)
    return rc;
  if (!fits(strlen(fullPath) + strlen(name), size))
    return CS_FAIL("buffer is too small to append the file name");
  return CS_STR_cat(fullPath, name, size);
}
