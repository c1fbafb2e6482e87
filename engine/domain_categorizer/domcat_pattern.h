// A loaded pattern, as the classification sees it.
#pragma once

#include <memory>

#include "CategoryIndex.h"
#include "domcat_config.h"

// The tables of all categories together.
struct _tagDOMCAT_CATEGORY_DATA {
  domcat::CategoryIndex features;
  domcat::CategoryIndex prefixes;  // The weights of these two mean nothing.
  domcat::CategoryIndex suffixes;
  double affixBonus;  // The log-odds of PrePostfixPositiveProb.
};
using DOMCAT_CATEGORY_DATA = _tagDOMCAT_CATEGORY_DATA;

struct _tagDOMCAT_PATTERN {
  std::unique_ptr<const DOMCAT_CONFIG> config;
  std::unique_ptr<const DOMCAT_CATEGORY_DATA> data;
};
