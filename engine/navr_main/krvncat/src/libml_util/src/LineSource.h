#pragma once

#include <cstdio>

#include "mem_file.h"
#include "safe_string.h"

namespace ml {

// Lines from a stream or from a memory file, neither of which it owns.
class LineSource {
 public:
  explicit LineSource(FILE* stream) : m_stream(stream) {}
  explicit LineSource(MEM_FILE* memory) : m_memory(memory) {}

  // Reads a line without its end; a longer line than fits arrives as several.
  bool read(char* buffer, int size) {
    if (!(m_stream ? fgets(buffer, size, m_stream) : mfgets(buffer, size, m_memory)))
      return false;
    chomp(buffer);
    return true;
  }

 private:
  FILE* m_stream = nullptr;
  MEM_FILE* m_memory = nullptr;
};

}  // namespace ml
