#pragma once

#include <cmath>

// The logarithm to base 2, with ln 2 cut to eight places.
inline double myLog2(double x) {
  return std::log(x) / 0.69314718;
}
