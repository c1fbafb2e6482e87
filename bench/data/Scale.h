// How much data to make, and the chance that makes it.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace bench {

struct Scale {
  size_t categories;
  size_t modelFeatures;
  size_t domainFeatures;  // In each category's table.
  size_t pagesPerLanguage;
  size_t urls;

  // Category codes from 18 on are all in use.
  int categoryCode(size_t number) const { return 18 + static_cast<int>(number % categories); }
};

// Gives the same numbers with every standard library, which its distributions would not.
class Chance {
 public:
  explicit Chance(unsigned seed) : m_engine(seed) {}

  size_t below(size_t limit) { return m_engine() % limit; }
  double fraction() { return static_cast<double>(m_engine()) / 0x1p32; }

  // Bell-shaped around 0, with a standard deviation of 1.
  double noise() {
    double sum = 0;
    for (int i = 0; i < 3; ++i)
      sum += 2 * fraction() - 1;
    return sum;
  }

  template <class Items>
  const auto& pick(const Items& items) {
    return items[below(std::size(items))];
  }

 private:
  std::mt19937 m_engine;
};

}  // namespace bench
