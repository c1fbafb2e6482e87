// The engine as a host sees it, with the log off. Every failure throws.
#pragma once

#include <chrono>

#include "Workload.h"
#include "navreng.h"
#include "owners.h"

namespace bench {

using Pattern = primitives::Owner<NAVR_RESOURCE_HANDLE, NAVR_destroyResource>;
using Instance = primitives::Owner<NAVR_INSTANCE_HANDLE, NAVR_destroyInstance>;
using Context = primitives::Owner<NAVR_CONTEXT_HANDLE, NAVR_destroyContext>;
using Seconds = std::chrono::duration<double>;

struct Engine {
  Engine();
  ~Engine() { NAVR_uninitEng(); }
};

Pattern importPattern(const Workload& workload);
Instance createInstance(const Pattern& pattern);
void setOption(const Instance& instance, NAVR_OPTION_ID option, uint32_t value);
Context createContext(const Instance& instance);

// Add, analyse, result, reset.
NAVR_RESULT_INFO classify(const Context& context, const Request& request);

// How long the calling thread has spent in the instances' charset converter.
Seconds converterTime();

}  // namespace bench
