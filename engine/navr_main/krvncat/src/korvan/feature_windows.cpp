#include "feature_windows.h"

#include <array>
#include <utility>

namespace korvan {

namespace {

// A window number has at most 16 bits, so this takes one pass up to 256 windows and two beyond.
constexpr uint32_t kDigitBits = 8;
constexpr uint32_t kDigits = 1U << kDigitBits;

using Field = uint32_t CS_KORVAN_CALC_ITEM::*;

// A stable counting sort on one digit of the window numbers, from one field of the items into the
// other, which leaves the first as it was.
void placeByDigit(std::span<CS_KORVAN_CALC_ITEM> items, uint32_t shift, Field from, Field to) {
  const auto digitOf = [&](const CS_KORVAN_CALC_ITEM& item) {
    return windowOf(item.*from) >> shift & (kDigits - 1);
  };
  std::array<uint32_t, kDigits> starts{};
  for (const CS_KORVAN_CALC_ITEM& item : items)
    ++starts[digitOf(item)];
  uint32_t start = 0;
  for (uint32_t& digitStart : starts)
    start += std::exchange(digitStart, start);
  for (const CS_KORVAN_CALC_ITEM& item : items)
    items[starts[digitOf(item)]++].*to = item.*from;
}

}  // namespace

void orderByWindow(std::span<CS_KORVAN_CALC_ITEM> items, uint32_t lastWindow) {
  // The lowest digit first. The numbers go back and forth between the counts and the lengths, whose
  // texts are no longer needed; an odd number of passes starts from a copy, so as to end in the
  // counts.
  uint32_t passes = 0;
  for (uint32_t rest = lastWindow; rest != 0; rest >>= kDigitBits)
    ++passes;
  Field from = &CS_KORVAN_CALC_ITEM::count;
  Field to = &CS_KORVAN_CALC_ITEM::length;
  if (passes % 2 != 0) {
    for (CS_KORVAN_CALC_ITEM& item : items)
      item.length = item.count;
    std::swap(from, to);
  }
  for (uint32_t pass = 0; pass < passes; ++pass) {
    placeByDigit(items, pass * kDigitBits, from, to);
    std::swap(from, to);
  }
}

}  // namespace korvan
