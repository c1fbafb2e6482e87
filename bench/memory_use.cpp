#include "memory_use.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace bench {
namespace {

constexpr int kContexts = 3;

double residentBytes() {
  double mapped = 0;
  double resident = 0;
  std::ifstream("/proc/self/statm") >> mapped >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Free memory that is still resident would hide the growth.
double residentBytesInUse() {
  malloc_trim(0);
  return residentBytes();
}

Context usedContext(const Instance& instance, const Workload& workload) {
  Context context = createContext(instance);
  for (const Request& request : workload.pages)
    classify(context, request);
  return context;
}

}  // namespace

MemoryUse measureMemory(const Workload& workload) {
  const double withoutPattern = residentBytesInUse();
  const Pattern pattern = importPattern(workload);
  const double withPattern = residentBytes();

  // The first context also pages in the code and the converter's tables.
  const Instance instance = createInstance(pattern);
  const Context first = usedContext(instance, workload);
  const double withFirst = residentBytesInUse();
  Context others[kContexts];
  for (Context& context : others)
    context = usedContext(instance, workload);
  return {withPattern - withoutPattern, (residentBytes() - withFirst) / kContexts};
}

}  // namespace bench
