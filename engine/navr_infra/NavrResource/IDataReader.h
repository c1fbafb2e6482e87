#pragma once

#include <cstdint>

namespace QV::Infra {

// Where a handler loads from: a stream of bytes, or just a file's name. A reader answers the
// operations that do not suit it with a negative result.
class IDataReader {
 public:
  virtual ~IDataReader() = default;
  virtual int read(void* buffer, uint32_t length, uint32_t* got) = 0;
  virtual int size() = 0;
  virtual int tell() = 0;
  virtual int getFd() = 0;

  // `*size` holds the room in `path` on entry and the path's length on return.
  virtual int getFilePath(char* path, uint32_t* size) = 0;
};

}  // namespace QV::Infra
