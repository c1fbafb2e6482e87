#pragma once

namespace ml {

// Counts wrap around rather than overflow.
constexpr int wrappingSum(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// Negative, zero or positive, as qsort expects, and without the subtraction that could overflow.
template <class T>
constexpr int threeWay(T a, T b) {
  return (a > b) - (a < b);
}

}  // namespace ml
