// A blob's count and sizes are only claims, so memory is taken as the bytes behind them arrive.
#include "cs_fileset.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "path_text.h"

namespace {

// The count and the headers are read and written as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(CS_FILESET_HEADER) == 264);

constexpr uint64_t kFirstAllocation = 256 * 1024;

using Entries = std::vector<CS_FILESET_ENTRY>;

struct Input {
  CS_FILESET_READ_FUNC read;
  void* reader;

  bool fill(void* buffer, uint32_t length) const {
    for (auto* at = static_cast<char*>(buffer); length != 0;) {
      const auto wanted = static_cast<int>(std::min<uint32_t>(length, INT_MAX));
      const int delivered = read(at, wanted, reader);
      if (delivered <= 0 || delivered > wanted)
        return false;
      at += delivered;
      length -= delivered;
    }
    return true;
  }
};

int readFromFile(void* buffer, int length, void* file) {
  return static_cast<int>(std::fread(buffer, 1, length, static_cast<FILE*>(file)));
}

bool resize(primitives::MallocOwner<char>& block, uint32_t size) {
  char* const old = block.release();
  auto* const resized = static_cast<char*>(std::realloc(old, size));
  block.reset(resized ? resized : old);
  return resized;
}

int readData(const Input& input, CS_FILESET_ENTRY& entry) {
  for (uint32_t held = 0; held < entry.header.dataSize;) {
    const uint64_t trusted = std::max(kFirstAllocation, uint64_t{held} * 8);
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(entry.header.dataSize, trusted));
    if (!resize(entry.data, size))
      return CS_FILESET_E_NO_MEMORY;
    if (!input.fill(entry.data.get() + held, size - held))
      return CS_FILESET_E_SHORT_DATA;
    held = size;
  }
  return CS_FILESET_OK;
}

int readBlob(const Input& input, Entries& entries) {
  uint32_t count = 0;
  if (!input.fill(&count, sizeof count))
    return CS_FILESET_E_SHORT_COUNT;
  if (count == 0)
    return CS_FILESET_E_ZERO_COUNT;

  while (entries.size() < count) {
    if (!input.fill(&entries.emplace_back().header, sizeof(CS_FILESET_HEADER)))
      return CS_FILESET_E_SHORT_HEADER;
  }
  for (CS_FILESET_ENTRY& entry : entries) {
    if (const int rc = readData(input, entry); rc != CS_FILESET_OK)
      return rc;
  }
  return CS_FILESET_OK;
}

bool isValid(const CS_FILESET_SOURCE& source) {
  return source.pathLength != 0 && source.pathLength < sizeof source.path &&
         source.nameLength != 0 && source.nameLength < sizeof source.name;
}

int readSource(const CS_FILESET_SOURCE& source, CS_FILESET_ENTRY& entry) {
  const std::string path(source.path, source.pathLength);
  const primitives::FileOwner file(std::fopen(path.c_str(), "rbe"));
  if (!file)
    return CS_FILESET_E_OPEN;
  struct stat status;
  if (fstat(fileno(file.get()), &status) != 0 || status.st_size > UINT32_MAX)
    return CS_FILESET_E_READ;

  entry.header.dataSize = static_cast<uint32_t>(status.st_size);
  entry.header.nameLength = source.nameLength;
  std::copy_n(source.name, source.nameLength, entry.header.name);
  const int rc = readData({readFromFile, file.get()}, entry);
  return rc == CS_FILESET_E_SHORT_DATA ? CS_FILESET_E_READ : rc;
}

int readSources(std::span<const CS_FILESET_SOURCE> sources, Entries& entries) {
  if (!std::ranges::all_of(sources, isValid))
    return CS_FILESET_E_INVALID_SOURCE;
  for (const CS_FILESET_SOURCE& source : sources) {
    if (const int rc = readSource(source, entries.emplace_back()); rc != CS_FILESET_OK)
      return rc;
  }
  return CS_FILESET_OK;
}

// Hands out a set of the entries that `fill` gathers, if it succeeds.
template <class Fill>
int build(CS_FILESET** set, Fill fill) {
  try {
    Entries entries;
    if (const int rc = fill(entries); rc != CS_FILESET_OK)
      return rc;
    auto built = std::make_unique<CS_FILESET>();
    built->count = static_cast<int>(entries.size());
    built->entries = std::make_unique<CS_FILESET_ENTRY[]>(entries.size());
    std::ranges::move(entries, built->entries.get());
    *set = built.release();
    return CS_FILESET_OK;
  } catch (const std::bad_alloc&) {
    return CS_FILESET_E_NO_MEMORY;
  }
}

std::span<const CS_FILESET_ENTRY> entriesOf(const CS_FILESET& set) {
  return {set.entries.get(), static_cast<size_t>(set.count)};
}

bool writeBlob(const CS_FILESET& set, FILE* file) {
  const auto write = [file](const void* bytes, size_t length) {
    return length == 0 || std::fwrite(bytes, length, 1, file) == 1;
  };
  const auto writeHeader = [&](const CS_FILESET_ENTRY& entry) {
    return write(&entry.header, sizeof entry.header);
  };
  const auto writeData = [&](const CS_FILESET_ENTRY& entry) {
    return write(entry.data.get(), entry.header.dataSize);
  };
  return write(&set.count, sizeof set.count) && std::ranges::all_of(entriesOf(set), writeHeader) &&
         std::ranges::all_of(entriesOf(set), writeData);
}

bool hasName(const CS_FILESET_HEADER& header, const char* name, uint32_t length) {
  return header.nameLength == length && length <= sizeof header.name &&
         std::strncmp(header.name, name, length) == 0;
}

}  // namespace

int cs_fileset_loadCallback(CS_FILESET** set, CS_FILESET_READ_FUNC read, void* reader) {
  if (!set || !read)
    return CS_FILESET_E_INVALID_PARAM;
  return build(set, [=](Entries& entries) { return readBlob({read, reader}, entries); });
}

int cs_fileset_load(CS_FILESET** set, const char* path, int flag) {
  if (!set || !path || flag == 0)
    return CS_FILESET_E_INVALID_PARAM;
  const primitives::FileOwner file(std::fopen(path, "rbe"));
  if (!file)
    return CS_FILESET_E_OPEN;
  return cs_fileset_loadCallback(set, readFromFile, file.get());
}

int cs_fileset_loadFiles(CS_FILESET** set, const CS_FILESET_SOURCE* sources, int count) {
  if (!set || !sources || count < 1)
    return CS_FILESET_E_INVALID_PARAM;
  return build(set, [=](Entries& entries) {
    return readSources({sources, sources + count}, entries);
  });
}

int cs_fileset_dump(const CS_FILESET* set, const char* path, int flag) {
  if (!set || !path || flag == 0)
    return CS_FILESET_E_INVALID_PARAM;
  if (set->count <= 0)
    return CS_FILESET_E_EMPTY;
  primitives::FileOwner file(std::fopen(path, "wbe"));
  if (!file)
    return CS_FILESET_E_OPEN;
  if (!writeBlob(*set, file.get()) || std::fclose(file.release()) != 0)
    return CS_FILESET_E_WRITE;
  return CS_FILESET_OK;
}

int cs_fileset_close(CS_FILESET** set) {
  if (!set)
    return CS_FILESET_E_INVALID_PARAM;
  if (!*set)
    return CS_FILESET_E_EMPTY;
  delete std::exchange(*set, nullptr);
  return CS_FILESET_OK;
}

int cs_fileset_getFileCount(const CS_FILESET* set) {
  if (!set)
    return CS_FILESET_E_INVALID_PARAM;
  return set->count > 0 ? set->count : CS_FILESET_E_EMPTY;
}

int cs_fileset_seekToFile(CS_FILESET* set, const char* name, uint32_t nameLength,
                          CS_FILESET_HEADER* header) {
  if (!set || !name || nameLength == 0)
    return CS_FILESET_E_INVALID_PARAM;
  if (set->count <= 0)
    return CS_FILESET_E_EMPTY;
  const auto entries = entriesOf(*set);
  const auto found = std::ranges::find_if(entries, [=](const CS_FILESET_ENTRY& entry) {
    return hasName(entry.header, name, nameLength);
  });
  if (found == entries.end())
    return CS_FILESET_E_NOT_FOUND;

  set->current = &*found;
  set->readPosition = 0;
  set->currentIndex = static_cast<int>(found - entries.begin());
  if (header)
    *header = found->header;
  return CS_FILESET_OK;
}

int cs_fileset_mapFileData(CS_FILESET* set, const char* name, uint32_t nameLength,
                           CS_FILESET_HEADER* header, const char** data) {
  if (!header || !data)
    return CS_FILESET_E_INVALID_PARAM;
  const int rc = cs_fileset_seekToFile(set, name, nameLength, header);
  if (rc == CS_FILESET_OK)
    *data = set->current->data.get();
  return rc;
}

int cs_fileset_nextFile(CS_FILESET* set, CS_FILESET_HEADER* header) {
  if (!set || !header)
    return CS_FILESET_E_INVALID_PARAM;
  if (set->count <= 0)
    return CS_FILESET_E_EMPTY;
  if (set->currentIndex >= set->count - 1)
    return CS_FILESET_E_NO_MORE_MEMBERS;
  *header = set->entries[++set->currentIndex].header;
  return CS_FILESET_OK;
}

int cs_fileset_read(CS_FILESET* set, void* buffer, uint32_t length, uint32_t* count) {
  if (!set || !buffer || length == 0 || !count)
    return CS_FILESET_E_INVALID_PARAM;
  if (!set->current)
    return CS_FILESET_E_NO_CURRENT_MEMBER;
  if (set->readPosition > set->current->header.dataSize)
    return CS_FILESET_E_BAD_POSITION;
  const uint32_t left = set->current->header.dataSize - set->readPosition;
  if (left == 0)
    return CS_FILESET_E_END_OF_MEMBER;

  *count = std::min(length, left);
  std::memcpy(buffer, set->current->data.get() + set->readPosition, *count);
  set->readPosition += *count;
  return CS_FILESET_OK;
}

int cs_fileset_joinFilePath(const char* directory, uint32_t directoryLength, const char* name,
                            uint32_t nameLength, char* path, uint32_t* pathSize) {
  if (!directory || !name || !path || !pathSize || *pathSize == 0)
    return CS_FILESET_E_INVALID_PARAM;
  if (!cs::joinPath({directory, directoryLength}, {name, nameLength}, path, pathSize))
    return CS_FILESET_E_BUFFER_TOO_SMALL;
  return CS_FILESET_OK;
}

int cs_fileset_splitFilePath(const char* path, uint32_t pathLength, char* directory,
                             uint32_t* directorySize, char* name, uint32_t* nameSize) {
  if (!path || pathLength == 0 || !directory || !name)
    return CS_FILESET_E_INVALID_PARAM;
  if (!directorySize || *directorySize == 0 || !nameSize || *nameSize == 0)
    return CS_FILESET_E_INVALID_PARAM;

  const cs::SplitPath parts = cs::splitPath({path, pathLength});
  if (!cs::copyOut({parts.directory}, directory, directorySize) ||
      !cs::copyOut({parts.name}, name, nameSize))
    return CS_FILESET_E_BUFFER_TOO_SMALL;
  return CS_FILESET_OK;
}

std::optional<std::string_view> cs::findMember(CS_FILESET* set, std::string_view name) {
  CS_FILESET_HEADER header;
  const char* data = nullptr;
  if (cs_fileset_mapFileData(set, name.data(), static_cast<uint32_t>(name.size()), &header,
                             &data) != CS_FILESET_OK)
    return std::nullopt;
  return std::string_view(data, header.dataSize);
}
