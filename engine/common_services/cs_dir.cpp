#include "cs_dir.h"

#include <dirent.h>

#include <cerrno>

#include "pool_object.h"

struct _tagCS_DIR : cs::PoolObject {
  primitives::Owner<DIR, closedir> stream;
  bool isAtEnd = false;
  cs::PathOwner entry;
};

int cs_openDirEx(CS_POOL* pool, const CS_PATH* path, CS_DIR** dir) {
  if (!dir)
    return CS_E_FAILED;
  *dir = nullptr;
  if (!path)
    return CS_E_FAILED;

  auto created = cs::create<CS_DIR>(pool);
  if (!created)
    return CS_E_NO_MEMORY;
  created->stream.reset(opendir(cs_getOSPath(path)));
  if (!created->stream)
    return CS_E_FAILED;
  *dir = created.release();
  return CS_OK;
}

int cs_readDir(CS_DIR* dir, CS_PATH** entry) {
  if (!dir || !entry)
    return CS_E_FAILED;
  *entry = nullptr;
  dir->entry.reset();
  if (dir->isAtEnd)
    return CS_E_END;

  errno = 0;
  const dirent* const found = readdir(dir->stream.get());
  if (!found) {
    dir->isAtEnd = errno == 0 || errno == EINVAL;
    return dir->isAtEnd ? CS_E_END : CS_E_FAILED;
  }
  const int rc = cs_createPathEx(nullptr, found->d_name, CS_PATH_NATIVE, entry);
  dir->entry.reset(*entry);
  return rc;
}

int cs_closeDir(CS_DIR** dir) {
  return cs::destroy(dir);
}
