// Holds the timings against the budgets. Machines differ and are noisy, so each budget is a ratio
// to a yardstick of the same run, and of a case's repetitions the fastest counts.
#pragma once

#include <benchmark/benchmark.h>

#include <map>

#include "cases.h"
#include "memory_use.h"

namespace bench {

class BudgetReporter : public benchmark::BenchmarkReporter {
 public:
  BudgetReporter(const Workload& workload, const Effort& effort, const MemoryUse& memory);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints the table, without the lines whose cases a filter has kept from running.
  void Finalize() override;

 private:
  // For one pass, in seconds.
  struct Timing {
    double processor;
    double withoutConverter;
    double elapsed;  // With several threads, between one pass's end and that of the next.
  };

  Timing timing(const std::string& name) const;  // Not a number if the case did not run.
  void printRequests() const;
  void printPattern() const;
  void printHostilePages() const;
  double hashTime(double bytes) const;

  const Workload& m_workload;
  Effort m_effort;
  MemoryUse m_memory;
  double m_pageBytes = 0;
  std::map<std::string, Timing> m_timings;
};

}  // namespace bench
