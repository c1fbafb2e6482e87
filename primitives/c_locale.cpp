#include "c_locale.h"

namespace primitives {

locale_t cLocale() {
  // The C library answers with its built-in object: this cannot fail, and there is nothing to free.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace primitives
