#pragma once

#include <string_view>

namespace ml {

// A class of bytes: written as a list, built at compile time, tested with one load.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view members = {}) {
    for (const unsigned char member : members)
      m_has[member] = true;
  }

  static constexpr ByteSet range(unsigned char first, unsigned char last) {
    ByteSet set;
    for (int byte = first; byte <= last; ++byte)
      set.m_has[byte] = true;
    return set;
  }

  constexpr ByteSet operator|(ByteSet other) const {
    for (int byte = 0; byte < 256; ++byte)
      other.m_has[byte] = other.m_has[byte] || m_has[byte];
    return other;
  }

  constexpr bool contains(char c) const { return m_has[static_cast<unsigned char>(c)]; }

 private:
  bool m_has[256] = {};
};

}  // namespace ml
