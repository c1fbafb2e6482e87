#pragma once

namespace ml {

// The index of an item for which `compare(index)` is 0, or -1. The items ascend, and `compare` is
// negative for those below the one sought. Both ends are tried first, which decides between equals.
int bisect(int count, const auto& compare) {
  if (count == 0)
    return -1;

  int low = 0;
  int high = count - 1;
  if (compare(low) == 0)
    return low;
  if (compare(high) == 0)
    return high;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    const int side = compare(middle);
    if (side == 0)
      return middle;
    (side < 0 ? low : high) = middle;
  }
  return -1;
}

}  // namespace ml
