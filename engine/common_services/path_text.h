// Paths as plain text, for the functions that hand them out in a caller's buffer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace cs {

// Writes the pieces and a terminator to `buffer`, whose room is `*size`, and sets `*size` to their
// length. Changes nothing when they do not fit.
bool copyOut(std::initializer_list<std::string_view> pieces, char* buffer, uint32_t* size);

// As copyOut, with a slash in between unless the directory is empty or ends in one.
bool joinPath(std::string_view directory, std::string_view name, char* buffer, uint32_t* size);

struct SplitPath {
  std::string_view directory;  // With its final slash.
  std::string_view name;
};

SplitPath splitPath(std::string_view path);

}  // namespace cs
