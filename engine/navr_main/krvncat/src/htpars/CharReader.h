// Reads a range of UTF-32 units as entries of aUnicodeTable, never past its end. A copy of a reader
// is a bookmark: assigning it back takes back what was read since.
#pragma once

#include <cstdint>
#include <string_view>

#include "unicode_table.h"

namespace htpars {

// Whether the scanner reads this code at all; it passes over the others as if they were not there.
constexpr bool isReadable(uint32_t code) {
  return code != 0 && code < kCharCount;
}

class CharReader {
 public:
  CharReader(const uint32_t* begin, const uint32_t* end) : m_next(begin), m_end(end) {}

  const uint32_t* position() const { return m_next; }

  // Null at the end.
  const UnicodeChar* next() {
    while (m_next != m_end) {
      if (const uint32_t unit = *m_next++; isReadable(unit))
        return &aUnicodeTable[unit];
    }
    return nullptr;
  }

  // Takes back the character that next() has just given.
  void putBack() { --m_next; }

  // Reads `text`, which is ASCII in lower case, if that is what follows.
  bool accept(std::string_view text) {
    CharReader ahead = *this;
    for (const char expected : text) {
      const UnicodeChar* c = ahead.next();
      if (!c || c->ascii() != expected)
        return false;
    }
    *this = ahead;
    return true;
  }

  // These two read the next character only if it is of the class, or in the set.
  const UnicodeChar* nextOf(CharClass charClass) {
    return nextIf([=](const UnicodeChar& c) { return c.charClass == charClass; });
  }
  const UnicodeChar* nextOf(std::string_view set) {
    return nextIf([=](const UnicodeChar& c) { return set.find(c.ascii()) != set.npos; });
  }

  void skipSpaces() {
    while (nextOf(CharClass::kSpace)) {
    }
  }

  // Reads up to and including the next `wanted`; false when the end comes first.
  bool skipPast(char wanted) {
    while (const UnicodeChar* c = next()) {
      if (c->ascii() == wanted)
        return true;
    }
    return false;
  }

 private:
  template <class Predicate>
  const UnicodeChar* nextIf(Predicate matches) {
    const UnicodeChar* c = next();
    if (c && !matches(*c)) {
      putBack();
      return nullptr;
    }
    return c;
  }

  const uint32_t* m_next;
  const uint32_t* m_end;
};

}  // namespace htpars
