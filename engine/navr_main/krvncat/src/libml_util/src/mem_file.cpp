#include "mem_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool isValid(const MEM_FILE* file) {
  return file && file->data && file->position <= file->size;
}

// Empty for a bad file too.
std::string_view unread(const MEM_FILE* file) {
  if (!isValid(file))
    return {};
  return {file->data + file->position, file->size - file->position};
}

}  // namespace

MEM_FILE* mfopen(const void* data, uint32_t size) {
  auto* file = static_cast<MEM_FILE*>(data ? malloc(sizeof(MEM_FILE)) : nullptr);
  if (file)
    *file = {static_cast<const char*>(data), size, 0};
  return file;
}

int mfclose(MEM_FILE* file) {
  if (!file)
    return MEM_FILE_E_FAILED;
  free(file);
  return MEM_FILE_OK;
}

char* mfgets(char* buffer, int size, MEM_FILE* file) {
  if (!buffer || size <= 0 || unread(file).empty())
    return nullptr;

  std::string_view line = unread(file).substr(0, size - 1);
  if (const size_t lineFeed = line.find('\n'); lineFeed != std::string_view::npos)
    line = line.substr(0, lineFeed + 1);
  buffer[line.copy(buffer, line.size())] = '\0';
  file->position += line.size();
  return buffer;
}

uint32_t mfread(void* destination, uint32_t itemSize, uint32_t count, MEM_FILE* file) {
  const std::string_view bytes = unread(file);
  if (!destination || itemSize == 0 || bytes.empty())
    return 0;

  const uint32_t items = std::min<size_t>(count, bytes.size() / itemSize);
  file->position += bytes.copy(static_cast<char*>(destination), items * itemSize);
  return items;
}

long mftell(const MEM_FILE* file) {
  if (!isValid(file))
    return MEM_FILE_E_FAILED;
  return static_cast<long>(file->position);
}

int mfeof(const MEM_FILE* file) {
  if (!isValid(file))
    return MEM_FILE_E_FAILED;
  return file->position == file->size;
}

int mfseek(MEM_FILE* file, long offset, int whence) {
  if (!isValid(file) || (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END))
    return MEM_FILE_E_FAILED;

  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : file->size;
  if (offset < -base || offset > file->size - base)
    return MEM_FILE_E_FAILED;
  file->position = base + offset;
  return MEM_FILE_OK;
}
