// The categories that both classifiers answer with. Hosts see their table too, so navreng.h
// declares it.
#pragma once

#include "navreng.h"

// An index into aCategoryTable.
using CATEGORY_CODE = int;

constexpr bool isCategoryCode(CATEGORY_CODE code) {
  return code >= 0 && code < NAVR_CATEGORY_COUNT;
}
