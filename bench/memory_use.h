// Resident memory, as the kernel counts it. Measure before all else, while the heap is still small.
#pragma once

#include "Host.h"

namespace bench {

struct MemoryUse {
  double pattern;  // The growth over one import, with whatever the allocator does not give back.
  double context;  // The growth for each context that has analysed all the pages.
};

MemoryUse measureMemory(const Workload& workload);

}  // namespace bench
