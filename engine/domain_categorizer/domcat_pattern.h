// A loaded pattern, as the classification sees it.
#pragma once

#include <memory>
#include <vector>

#include "CategoryIndex.h"
#include "domcat_config.h"

namespace domcat {

// The prefixes, or the suffixes, of all categories. Their weights mean nothing.
struct AffixList {
  CategoryIndex index;
  std::vector<uint32_t> lengths;  // Those that occur, ascending.
};

}  // namespace domcat

// The tables of all categories together.
struct _tagDOMCAT_CATEGORY_DATA {
  domcat::CategoryIndex features;
  domcat::AffixList prefixes;
  domcat::AffixList suffixes;
  double affixBonus;  // The log-odds of PrePostfixPositiveProb.
};
using DOMCAT_CATEGORY_DATA = _tagDOMCAT_CATEGORY_DATA;

struct _tagDOMCAT_PATTERN {
  std::unique_ptr<const DOMCAT_CONFIG> config;
  std::unique_ptr<const DOMCAT_CATEGORY_DATA> data;
};
