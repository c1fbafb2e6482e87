// Packed file sets for tests, built from the format alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_order.h"

namespace test {

// The bytes of a number as the binary formats store it.
template <primitives::Number T>
std::string littleEndian(T number) {
  std::string bytes(sizeof number, '\0');
  primitives::storeLittle<T>(bytes.data(), number);
  return bytes;
}

using Members = std::vector<std::pair<std::string, std::string>>;

// The blob of name and content pairs: a Members, a std::map, or a list in braces.
template <class Pairs = Members>
std::string packFileSet(const Pairs& members) {
  std::string headers = littleEndian<uint32_t>(members.size());
  std::string data;
  for (const auto& [name, content] : members) {
    std::string field(name);
    field.resize(256);
    headers += littleEndian<uint32_t>(content.size()) + littleEndian<uint32_t>(name.size()) + field;
    data += content;
  }
  return headers + data;
}

// Delivers a blob through a CS_FILESET_READ_FUNC:
//
//   BlobReader reader(packFileSet({{"domcat.conf", text}}));
//   domcat_loadPtn(&pattern, BlobReader::read, &reader);
class BlobReader {
 public:
  // No call delivers more than `pieceSize` bytes.
  explicit BlobReader(std::string blob, size_t pieceSize = SIZE_MAX)
      : m_blob(std::move(blob)), m_pieceSize(pieceSize) {}

  static int read(void* buffer, int length, void* reader) {
    auto& self = *static_cast<BlobReader*>(reader);
    const size_t wanted = std::min<size_t>(length, self.m_pieceSize);
    const size_t count = self.m_blob.copy(static_cast<char*>(buffer), wanted, self.m_position);
    self.m_position += count;
    return static_cast<int>(count);
  }

  void rewind() { m_position = 0; }

 private:
  std::string m_blob;
  size_t m_pieceSize;
  size_t m_position = 0;
};

}  // namespace test
