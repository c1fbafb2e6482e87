// Decimal numbers read as strtol, strtoul and strtod read them on the 32-bit target in the "C"
// locale, so that a text means the same in both widths and under any locale. Leading white space
// is skipped, reading stops at the first byte that does not fit, and no terminator is needed.
// `.value` alone is what atoi and atof give.
#pragma once

#include <cstdint>
#include <string_view>

namespace primitives {

template <class T>
struct ParsedNumber {
  T value = 0;
  size_t length = 0;        // Bytes consumed; 0 when the text does not begin with a number.
  bool outOfRange = false;  // Where the C library reports ERANGE; `value` is then the limit.

  // Whether `text` was this number and nothing else.
  bool isAllOf(std::string_view text) const {
    return length != 0 && length == text.size() && !outOfRange;
  }
};

ParsedNumber<int32_t> parseInt32(std::string_view text);

// A minus sign negates modulo 2^32.
ParsedNumber<uint32_t> parseUint32(std::string_view text);

ParsedNumber<double> parseDouble(std::string_view text);

}  // namespace primitives
