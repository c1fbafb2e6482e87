#include "navr_file_util.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "owners.h"
#include "path_text.h"

namespace {

template <size_t Size>
bool setPart(std::string_view text, char (&field)[Size], uint32_t& length) {
  uint32_t size = Size;
  if (!cs::copyOut({text}, field, &size))
    return false;
  length = size;
  return true;
}

int resultOf(bool fits) {
  return fits ? NAVR_OK : NAVR_E_TOO_SMALL;
}

}  // namespace

int navr_splitFilePath(const char* path, uint32_t length, NAVR_FILE_PATH_PARTS* parts) {
  if (!path || length == 0 || !parts)
    return NAVR_E_INVALID_PARAM;

  *parts = {};
  const auto [directory, name] = cs::splitPath({path, length});
  const size_t dot = std::min(name.find('.'), name.size());
  return resultOf(setPart(directory, parts->directory, parts->directoryLength) &&
                  setPart(name.substr(0, dot), parts->baseName, parts->baseNameLength) &&
                  setPart(name.substr(dot), parts->extension, parts->extensionLength));
}

int navr_joinFilePath(const char* directory, uint32_t directoryLength, const char* name,
                      uint32_t nameLength, char* out, uint32_t* size) {
  if (!directory || !name || !out || !size || *size == 0)
    return NAVR_E_INVALID_PARAM;
  return resultOf(cs::joinPath({directory, directoryLength}, {name, nameLength}, out, size));
}

int navr_getAbsFilePath(const char* path, uint32_t length, char* out, uint32_t* size) {
  if (!path || length == 0 || !out || !size || *size == 0)
    return NAVR_E_INVALID_PARAM;
  if (path[0] == '/')
    return resultOf(cs::copyOut({{path, length}}, out, size));

  const primitives::MallocOwner<char> directory(getcwd(nullptr, 0));
  return resultOf(directory && cs::joinPath(directory.get(), {path, length}, out, size));
}
