/*
 * Keeps the fastest time per pass of each benchmark case, then divides these times by yardsticks
 * and prints whether each ratio stays within its budget. ReportRuns fills m_timings while the
 * library runs the cases, and Finalize reads it back through timing(). A case without an entry
 * yields NAN, which passes through the divisions to printLine and drops the line there, so the
 * print methods never ask whether a case ran. The names they look up must match those that
 * ReportRuns builds from the registered cases.
 */
#include "BudgetReporter.h"

#include <cmath>
#include <cstdio>

#include "hostile_pages.h"

namespace bench {
namespace {

constexpr double kMebibyte = 1 << 20;
// The label "FNV-1a over 3,000 bytes" in printRequests repeats this number and must change with
// it.
constexpr double kUrlYardstickBytes = 3000;

struct Figure {
  double value;
  const char* unit;
};

struct Budget {
  double limit;
  const char* yardstick;
  bool isLeast = false;
};

void printLine(const std::string& what, Figure figure, double ratio, Budget budget) {
  // NAN compares false both ways, so without this test a case that did not run would show as
  // MISSED.
  if (std::isnan(ratio))
    return;
  const bool isMet = budget.isLeast ? ratio >= budget.limit : ratio <= budget.limit;
  printf("%-58s %9.2f %-6s %7.2f  %-6s %s %g times %s\n", what.c_str(), figure.value, figure.unit,
         ratio, isMet ? "met" : "MISSED", budget.isLeast ? "at least" : "at most", budget.limit,
         budget.yardstick);
}

struct Worst {
  std::string name;
  double seconds = NAN;
  double ratio = NAN;

  void consider(const Worst& other) {
    // The first candidate replaces the initial NAN. After that a NAN ratio loses each comparison,
    // so cases that did not run cannot displace one that did.
    if (std::isnan(ratio) || other.ratio > ratio)
      *this = other;
  }
};

}  // namespace

BudgetReporter::BudgetReporter(const Workload& workload, const Effort& effort,
                               const MemoryUse& memory)
    : m_workload(workload), m_effort(effort), m_memory(memory) {
  // The fnv1a case hashes exactly these bytes in one pass, which makes the sum the divisor in
  // hashTime.
  for (const Request& request : workload.pages)
    m_pageBytes += static_cast<double>(request.page.size());
}

bool BudgetReporter::ReportContext(const Context& context) {
  const benchmark::CPUInfo& machine = context.cpu_info;
  printf("%d cores under a load of %.1f; four threads need four idle ones\n", machine.num_cpus,
         machine.load_avg.empty() ? NAN : machine.load_avg.front());
  // The cases can run for long, and stdout may be buffered when it is not a terminal.
  fflush(stdout);
  return true;
}

void BudgetReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Means, medians and deviations over the repetitions arrive as runs too, and would spoil the
    // search for the fastest.
    if (run.run_type != Run::RT_Iteration)
      continue;
    const auto passes = static_cast<double>(run.iterations);
    const auto share = run.counters.find(kConverterShare);
    const double processor = run.cpu_accumulated_time / passes;
    // A case without the counter, such as fnv1a, keeps its whole time. A share of 0.25 leaves 0.75
    // of it.
    const double own = share == run.counters.end() ? 1 : 1 - share->second;

    // Leaves out the parts of the library's full name that tell of minimum time, iterations or
    // repetitions. The case hostile/OPENING/KIND with the argument 4 becomes
    // hostile/OPENING/KIND/4. The number of threads is not in the key, so a case can have only one
    // threaded variant.
    const std::string name = run.run_name.function_name + (run.threads > 1 ? "/threads" : "") +
                             (run.run_name.args.empty() ? "" : '/' + run.run_name.args);
    const Timing best = timing(name);
    // fmin ignores a NAN operand, so the first repetition simply replaces the missing entry. The
    // three minima are independent and may come from different repetitions.
    m_timings[name] = {std::fmin(best.processor, processor),
                       std::fmin(best.withoutConverter, processor * own),
                       std::fmin(best.elapsed, run.real_accumulated_time / passes)};
  }
}

void BudgetReporter::Finalize() {
  printf("\n%-58s %9s %-6s %7s  %s\n", "", "figure", "", "ratio", "budget");
  printRequests();
  printPattern();
  printHostilePages();
}

BudgetReporter::Timing BudgetReporter::timing(const std::string& name) const {
  const auto found = m_timings.find(name);
  return found == m_timings.end() ? Timing{NAN, NAN, NAN} : found->second;
}

double BudgetReporter::hashTime(double bytes) const {
  // Scales the pass over all the pages down to the given size. If 1,000,000 bytes take 1 ms, 3,000
  // bytes count as 3 us.
  return timing("fnv1a").processor * bytes / m_pageBytes;
}

void BudgetReporter::printRequests() const {
  const auto pageCount = static_cast<double>(m_workload.pages.size());
  const Timing pages = timing("pages");
  const double converting = (pages.processor - pages.withoutConverter) / pageCount;
  // The figure is for one page, but the ratio compares whole passes, since hashTime(m_pageBytes)
  // is the fnv1a pass itself.
  printLine(
      "a page, without the converter's " + std::to_string(std::lround(converting * 1e6)) + " us",
      {pages.withoutConverter / pageCount * 1e6, "us"},
      pages.withoutConverter / hashTime(m_pageBytes), {20, "FNV-1a over the page"});

  const auto urlCount = static_cast<double>(m_workload.urls.size());
  const double url = timing("urls").processor / urlCount;
  printLine("a URL", {url * 1e6, "us"}, url / hashTime(kUrlYardstickBytes),
            {1, "FNV-1a over 3,000 bytes"});

  // Compares elapsed times, because processor time would not show whether the threads ran side by
  // side. If a pass takes 10 ms with one thread and one ends every 2.5 ms with four, the ratio is
  // 4 and meets a least of 3.4.
  const auto printScaling = [&](const std::string& name, double count, double least) {
    const double elapsed = timing(name + "/threads").elapsed;
    printLine("four threads, " + name, {count / elapsed / 1e3, "k/s"},
              timing(name).elapsed / elapsed, {least, "one thread", /*isLeast=*/true});
  };
  printScaling("pages", pageCount, 3.4);
  printScaling("urls", urlCount, 2.5);
}

void BudgetReporter::printPattern() const {
  const double import = timing("import").processor;
  printLine("importing the pattern", {import * 1e3, "ms"}, import / timing("inflate").processor,
            {5, "inflating its sections"});

  // The memory figures come from the constructor and not from a timed case, so a filter on the
  // cases does not remove these two lines.
  double plainSize = 0;
  for (const char* name : kSectionNames)
    plainSize += static_cast<double>(m_workload.readSection(name).size());
  printLine("the pattern, resident", {m_memory.pattern / kMebibyte, "MiB"},
            m_memory.pattern / plainSize, {2.5, "its sections' plain size"});
  printLine("a context, resident", {m_memory.context / kMebibyte, "MiB"},
            m_memory.context / kMebibyte, {2, "1 MiB"});
}

// The converter's time counts here. For each kind of page, the worst of the openings is shown.
void BudgetReporter::printHostilePages() const {
  const double yardstick = hashTime(static_cast<double>(m_effort.hostileSize));
  // Lives across all the kinds, while slowest starts anew for each.
  Worst steepest;
  for (const test::HostilePage& kind : test::kHostilePages) {
    Worst slowest;
    for (const test::PageOpening& opening : test::kPageOpenings) {
      const std::string name = std::string("hostile/") + opening.name + '/' + kind.name;
      const double basic = timing(name + "/1").processor;
      const double grown = timing(name + '/' + std::to_string(kHostileGrowth)).processor;
      slowest.consider({name, basic, basic / yardstick});
      // A cost that is linear in the size gives a ratio near 4 and a quadratic one near 16, so the
      // limit of 6 tells them apart.
      steepest.consider({name, grown, grown / basic});
    }
    printLine(slowest.name, {slowest.seconds * 1e3, "ms"}, slowest.ratio,
              {200, "FNV-1a over the page"});
  }
  printLine("fourfold size, worst: " + steepest.name, {steepest.seconds * 1e3, "ms"},
            steepest.ratio, {6, "the basic size"});
}

}  // namespace bench
