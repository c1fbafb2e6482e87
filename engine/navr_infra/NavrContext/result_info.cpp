/*
 * Copies categories between results and returns a result to the unknown state.
 */
#include "result_info.h"

namespace QV::Infra {

// On false, the categories ahead of the refused one have already been written to `to`.
bool copyCategories(const RESULT_INFO& from, RESULT_INFO& to) {
  for (uint32_t i = 0; i < from.categoryCount && i < NAVR_MAX_CATEGORIES; ++i) {
    // Category 0, "Uncertain", stays inside the classifiers.
    if (from.categories[i] == 0 || from.categories[i] >= NAVR_CATEGORY_COUNT)
      return false;
    to.categories[i] = from.categories[i];
  }
  return true;
}

int resetResultInfo(RESULT_INFO* result) {
  if (!result)
    return NAVR_E_INVALID_PARAM;

  // Saved first, because the assignment replaces the whole structure and kUnknownResult carries
  // code 0.
  const uint32_t resultCode = result->resultCode;
  *result = kUnknownResult;
  result->resultCode = resultCode;
  return NAVR_OK;
}

}  // namespace QV::Infra
