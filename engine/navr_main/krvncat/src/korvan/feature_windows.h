// Feature numbers in windows of 65,536. Scoring marks the features found in a bitmap of one window
// on the stack, which gives them back in ascending order and once each. So that a window walks only
// its own features, their numbers are first ordered by window, in time linear in their number and
// with no memory but the items that hold them.
#pragma once

#include <cstdint>
#include <span>

#include "cs_korvan.h"

namespace korvan {

// A window's bitmap is 8 KiB; a vocabulary of up to 65,536 features has one window.
inline constexpr uint32_t kWindowSize = 65536;

// Feature numbers start at 1.
constexpr uint32_t windowOf(uint32_t feature) {
  return (feature - 1) / kWindowSize;
}

// Orders the feature numbers in the counts of `items`, whose windows are none above `lastWindow`,
// by window, and keeps their order within a window. Overwrites the lengths.
void orderByWindow(std::span<CS_KORVAN_CALC_ITEM> items, uint32_t lastWindow);

}  // namespace korvan
