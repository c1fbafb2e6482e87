// The "C" locale, for the few calls into the C library that would otherwise follow the process's.
#pragma once

#include <locale.h>

namespace primitives {

locale_t cLocale();

// Puts the calling thread, and no other, in the "C" locale for the length of a scope: for the
// printf family with floating-point arguments, and for regular expressions.
class ScopedCLocale {
 public:
  ScopedCLocale() : m_previous(uselocale(cLocale())) {}
  ~ScopedCLocale() { uselocale(m_previous); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t m_previous;
};

}  // namespace primitives
