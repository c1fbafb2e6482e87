/*
 * Checks that korvan::orderByWindow() groups items by the window of the feature number in their
 * count field, lowest window first, and leaves the order within a window alone. The expected order
 * comes from a stable sort by window, from two windows up to the highest 31-bit number.
 */
#include "feature_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FeatureWindows, OrdersNumbersByWindowAndKeepsTheirOrderWithinOne) {
  // Window w holds the numbers 65,536 w + 1 to 65,536 (w + 1).
  constexpr uint32_t kHighest = 0x7FFFFFFF;
  const struct {
    uint32_t lastWindow;
    std::vector<uint32_t> numbers;
  } cases[] = {
      {1, {65537, 1, 65536, 65538, 2, 65537, 1}},
      // Windows 2, 1, 0, 2, 0, 0, 2, 1.
      {2, {131073, 65537, 1, 131074, 65536, 2, 131073, 131072}},
      // Windows 255, 0, 254, 1, 255, 0.
      {255, {16711681, 1, 16711680, 65537, 16711681, 2}},
      // Beyond 256 windows: 600, 256, 255, 0, 512, 1, 256, 599, 0, 511.
      {600, {39321601, 16777217, 16777216, 1, 33554433, 65537, 16777217, 39321600, 2, 33554432}},
      {600, {}},
      // Windows 32767, 4096, 0, 32766, 256, 4095, 32766, 255.
      {kHighest / 65536,
       {kHighest, 268435457, 1, kHighest - 65535, 16777217, 268435456, kHighest - 65536, 16777216}},
  };
  for (const auto& c : cases) {
    std::vector<CS_KORVAN_CALC_ITEM> items;
    for (const uint32_t number : c.numbers)
      items.push_back({"token", number, 5});
    // Numbers start at 1, so 1 is subtracted before dividing: 65536 falls into window 0 and 65537
    // into window 1. The first case thus becomes 1, 65536, 2, 1, 65537, 65538, 65537, with both
    // repeats kept.
    std::vector<uint32_t> expected = c.numbers;
    std::stable_sort(expected.begin(), expected.end(),
                     [](uint32_t a, uint32_t b) { return (a - 1) / 65536 < (b - 1) / 65536; });

    korvan::orderByWindow(items, c.lastWindow);
    std::vector<uint32_t> numbers;
    for (const CS_KORVAN_CALC_ITEM& item : items)
      numbers.push_back(item.count);
    EXPECT_EQ(numbers, expected) << "up to window " << c.lastWindow;
  }
}

}  // namespace
