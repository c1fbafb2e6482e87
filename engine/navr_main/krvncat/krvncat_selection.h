// Decides which of a page's best categories are reported, and how confidently.
#pragma once

#include "cs_korvan.h"
#include "krvncat.h"
#include "krvncat_config.h"

namespace krvncat {

// Fills the result's count and items from the model's sorted `scores`. Only as many candidates as
// the model has categories are examined.
int selectCategories(const KRVNCAT_CONFIG& config, double uncertainty, const CS_KORVAN_MODEL& model,
                     const CS_KORVAN_SCORE_ITEM* scores, KRVNCAT_RESULT& result);

}  // namespace krvncat
