// The timed cases and their yardsticks.
//
//   fnv1a                      one pass over all the pages
//   pages, urls                one pass over all the requests; also with /threads:4
//   inflate, import            the pattern's sections with zlib alone, and the whole import
//   hostile/OPENING/KIND/N     one hostile page of N times the basic size, in a context that
//                              has already grown to hold it
#pragma once

#include "Host.h"

namespace bench {

inline constexpr int kThreads = 4;
inline constexpr int kHostileGrowth = 4;

// The counter that holds the share of a case's time that went to the charset converter.
inline constexpr char kConverterShare[] = "converter";

struct Effort {
  size_t hostileSize;
  int repetitions;
  double seconds;  // The least that each repetition runs; hostile pages are timed one at a time.
};

// The workload and the instance must outlive the run.
void registerCases(const Workload& workload, const Instance& instance, const Effort& effort);

}  // namespace bench
