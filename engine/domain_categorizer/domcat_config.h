// domcat.conf.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct _tagDOMCAT_CATEGORY_CONF {
  uint8_t code;
  double threshold;
  uint32_t order;
  uint32_t minimumMatches;
};
using DOMCAT_CATEGORY_CONF = _tagDOMCAT_CATEGORY_CONF;

struct _tagDOMCAT_CONFIG {
  std::vector<DOMCAT_CATEGORY_CONF> categories;  // By ascending order; a code may recur.
  bool portCascading = false;                    // Classification does not use it.
  double affixProbability = 0;
  uint32_t ngramWidth = 0;
  double highThreshold = 0.9;
  double mediumThreshold = 0.5;
  double lowThreshold = 0.3;
};
using DOMCAT_CONFIG = _tagDOMCAT_CONFIG;

namespace domcat {

inline constexpr uint32_t kMaxCategoryCode = 100;

// DOMCAT_OK, or the code of the first bad line. Throws std::bad_alloc. A category code is not
// judged here: the load refuses one above kMaxCategoryCode when it comes to that category.
int parseConfig(std::string_view text, DOMCAT_CONFIG& config);

}  // namespace domcat
