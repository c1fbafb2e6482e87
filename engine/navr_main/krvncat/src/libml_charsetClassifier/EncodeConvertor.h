#pragma once

#include <string_view>
#include <vector>

#include "navreng.h"

// The host's converter, set to read one encoding.
class EncodeConvertor {
 public:
  int Start(int encoding, ENCODING_CONV_FUNC convert, void* userData);

  // The bytes as UTF-16, in `buffer`, which only grows. Empty when the host refuses them, and
  // before Start.
  std::u16string_view GetUnicodeText(std::string_view bytes, std::vector<char16_t>& buffer) const;

 private:
  const char* m_name = nullptr;
  ENCODING_CONV_FUNC m_convert = nullptr;
  void* m_userData = nullptr;
};
