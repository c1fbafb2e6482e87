// Records what the engine answers, so that a faster one can be shown to answer the same.
#pragma once

#include <ostream>

#include "Host.h"

namespace bench {

struct AnswerCounts {
  size_t pagesInOwnLanguage = 0;
  size_t pagesRated = 0;  // By their content.
  size_t urlsRated = 0;
};

// A line for each page, URL and hostile page: the engine's result, then what the classifier behind
// it found, with every digit of the scores.
AnswerCounts writeAnswers(const Workload& workload, const Instance& instance, size_t hostileSize,
                          std::ostream& out);

}  // namespace bench
