#include "cs_binfile.h"

#include <optional>

#include "BinFileReader.h"
#include "BinFileWriter.h"

struct _tagCS_BINFILE : cs::PoolObject {
  explicit _tagCS_BINFILE(CS_POOL* storePool) : store(storePool) {}

  cs::BinFileStore store;
  std::optional<cs::BinFileReader> reader;  // A handle has exactly one of the two.
  std::optional<cs::BinFileWriter> writer;
};

namespace {

constexpr uint32_t kModeBits = 7;

}  // namespace

int cs_openBinFileEx(CS_POOL* pool, const CS_PATH* path, uint32_t flags, CS_BINFILE** file) {
  if (!file)
    return CS_E_FAILED;
  *file = nullptr;
  const uint32_t mode = flags & kModeBits;
  if (!path || (mode != CS_BINFILE_READ && mode != CS_BINFILE_WRITE))
    return CS_E_FAILED;

  auto created = cs::create<CS_BINFILE>(pool, pool);
  if (!created)
    return CS_E_NO_MEMORY;
  const int rc = mode == CS_BINFILE_READ ? created->reader.emplace(created->store).open(path)
                                         : created->writer.emplace(created->store).open(path);
  if (rc == CS_OK)
    *file = created.release();
  return rc;
}

int cs_newBinFileSect(CS_BINFILE* file, uint32_t sectionFlags, uint32_t* index) {
  if (!file || !file->writer)
    return CS_E_FAILED;
  const int rc = file->writer->addSection(sectionFlags);
  if (rc == CS_OK && index)
    *index = file->store.currentIndex();
  return rc;
}

int cs_writeBinFile(CS_BINFILE* file, const void* data, uint32_t length, uint32_t* count) {
  if (!file || !file->writer || !data)
    return CS_E_FAILED;
  const int rc = file->writer->write({static_cast<const uint8_t*>(data), length});
  if (count)
    *count = rc == CS_OK ? length : 0;
  return rc;
}

int cs_openBinFileSect(CS_BINFILE* file, uint32_t index) {
  if (!file || index >= file->store.sections().size())
    return CS_E_FAILED;
  return file->reader ? file->reader->select(index) : file->writer->selectForRewrite(index);
}

int cs_readBinFile(CS_BINFILE* file, void* buffer, uint32_t length, uint32_t* count) {
  if (!file || !file->reader || !buffer)
    return CS_E_FAILED;
  std::span<uint8_t> room(static_cast<uint8_t*>(buffer), length);
  const int rc = file->reader->read(room);
  if (count)
    *count = rc == CS_OK ? length - room.size() : 0;
  return rc;
}

int cs_getBinFileSectInfo(const CS_BINFILE* file, CS_BINFILE_SECT_INFO* info) {
  if (!file || !info)
    return CS_E_FAILED;
  *info = {static_cast<int>(file->store.sections().size()),
           static_cast<int>(file->store.currentIndex())};
  return CS_OK;
}

int cs_closeBinFile(CS_BINFILE** file) {
  if (!file || !*file)
    return CS_E_FAILED;
  const int rc = (*file)->writer ? (*file)->writer->close() : CS_OK;
  cs::destroy(file);
  return rc;
}
