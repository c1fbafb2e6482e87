#pragma once

#include <cstring>
#include <memory>
#include <new>

#include "MetaInfo.h"

namespace QV::Infra {

// A terminated text of fixed capacity. Bytes past the terminator are never touched, so a large
// buffer takes up only as much memory as its longest text has.
class AnalyzeBuffer {
 public:
  bool allocate(uint32_t size) {
    m_data.reset(new (std::nothrow) char[size + 1]);
    if (!m_data)
      return false;
    m_size = size;
    clear();
    return true;
  }

  uint32_t size() const { return m_size; }
  uint32_t room() const { return m_size - m_length; }
  bool isEmpty() const { return m_length == 0; }
  NAVR_STRING_BUFFER_META view() const { return {m_data.get(), m_length, m_size}; }

  // `length` is at most `room()`.
  void append(const void* bytes, uint32_t length) {
    std::memcpy(&m_data[m_length], bytes, length);
    m_length += length;
    m_data[m_length] = '\0';
  }

  void clear() {
    m_length = 0;
    m_data[0] = '\0';
  }

 private:
  std::unique_ptr<char[]> m_data;
  uint32_t m_length = 0;
  uint32_t m_size = 0;
};

}  // namespace QV::Infra
