/*
 * Composes and splits path text without allocating. Joining goes through copyOut, which measures
 * all pieces before it writes the first.
 */
#include "path_text.h"

#include <algorithm>

namespace cs {

bool copyOut(std::initializer_list<std::string_view> pieces, char* buffer, uint32_t* size) {
  uint64_t length = 0;
  for (const std::string_view piece : pieces)
    length += piece.size();
  // Equality fails too, as the terminator needs a byte: a size of 4 holds "abc".
  if (length >= *size)
    return false;

  for (const std::string_view piece : pieces)
    buffer = std::copy(piece.begin(), piece.end(), buffer);
  *buffer = '\0';
  *size = static_cast<uint32_t>(length);
  return true;
}

bool joinPath(std::string_view directory, std::string_view name, char* buffer, uint32_t* size) {
  const bool needsSlash = !directory.empty() && !directory.ends_with('/');
  return copyOut({directory, needsSlash ? "/" : "", name}, buffer, size);
}

SplitPath splitPath(std::string_view path) {
  // "/a/b" gives "/a/" and "b"; without a slash the directory is empty, and after a final slash
  // the name is.
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return {path.substr(0, nameStart), path.substr(nameStart)};
}

}  // namespace cs
