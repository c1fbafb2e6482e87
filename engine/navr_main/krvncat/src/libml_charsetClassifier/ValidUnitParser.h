#pragma once

#include <string_view>
#include <vector>

#include "MERLIXData.h"

// Cuts UTF-16 text into the overlapping windows that are looked up as features.
class ValidUnitParser {
 public:
  // The characters in a window: 1 or 2.
  void SetCharNumofFU(int count) { m_charsPerWindow = count; }

  // At most `maxUnits` units from before the first NUL; with `trim`, only those outside ASCII.
  // A trimmed extract is valid until the next one is made.
  std::u16string_view ExtractBuffer(std::u16string_view text, size_t maxUnits, bool trim);

  // The next window, after which `rest` begins behind the window's first character. 0 when the
  // text ends, or a broken surrogate comes, before the window is full.
  PackedUnits GetOneValidUnit(std::u16string_view& rest) const {
    const PackedUnits first = takeCharacter(rest);
    if (first == 0 || m_charsPerWindow == 1)
      return first;

    std::u16string_view ahead = rest;
    const PackedUnits second = takeCharacter(ahead);
    const int firstBits = first >> kUnitBits == 0 ? kUnitBits : 2 * kUnitBits;
    return second == 0 ? 0 : first | second << firstBits;
  }

 private:
  // The next character that counts: any outside ASCII, and ASCII letters too in windows of two.
  PackedUnits takeCharacter(std::u16string_view& rest) const {
    while (!rest.empty()) {
      const char16_t unit = rest.front();
      rest.remove_prefix(1);
      if (unit >= 0xD800 && unit <= 0xDFFF)
        return takeSurrogatePair(unit, rest);
      if (unit >= 0x80 || (m_charsPerWindow > 1 && ascii::isAlpha(unit)))
        return unit;
    }
    return 0;
  }

  static PackedUnits takeSurrogatePair(char16_t high, std::u16string_view& rest) {
    if (high > 0xDBFF || rest.empty() || rest.front() < 0xDC00 || rest.front() > 0xDFFF)
      return 0;
    const PackedUnits low = rest.front();
    rest.remove_prefix(1);
    return high | low << kUnitBits;
  }

  int m_charsPerWindow = 1;
  std::vector<char16_t> m_trimmed;
};
