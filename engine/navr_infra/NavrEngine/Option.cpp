#include "Option.h"

#include "navreng.h"

namespace QV::Infra {
namespace {

struct Range {
  uint32_t least;
  uint32_t most;
  int resultBelow;
  int resultAbove;
};

// In the order of Option::Field.
constexpr Range kRanges[] = {
    {1, kHighestScanMode, NAVR_E_INVALID_PARAM, NAVR_E_INVALID_PARAM},
    {1, 20'000, NAVR_E_INVALID_PARAM, NAVR_E_INVALID_PARAM},
    {512, 52'428'800, NAVR_E_TOO_SMALL, NAVR_E_TOO_LARGE},
    {2'318, 4'366, NAVR_E_TOO_SMALL, NAVR_E_TOO_LARGE},
};

}  // namespace

int Option::_set(Field field, uint32_t value) {
  const Range& range = kRanges[field];
  if (value < range.least)
    return range.resultBelow;
  if (value > range.most)
    return range.resultAbove;

  m_values[field] = value;
  return NAVR_OK;
}

int Option::_get(Field field, uint32_t* value) const {
  if (!value)
    return NAVR_E_INVALID_PARAM;
  const std::atomic<uint32_t>* source = _source(field);
  if (!source)
    return NAVR_E_NOT_CREATED;

  *value = *source;
  return NAVR_OK;
}

}  // namespace QV::Infra
