/*
 * Holds the bodies of the timed cases and registers them with the benchmark library, which calls
 * them later. Pages, URLs and hostile pages all go through classifyAll, while hashing, inflating
 * and importing have bodies of their own. The names and arguments given at registration are also
 * the keys by which BudgetReporter finds the timings, so both sides must change together.
 */
#include "cases.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <span>

#include "hostile_pages.h"

namespace bench {
namespace {

using benchmark::State;
using example::check;

void hashPages(State& state, const Workload& workload) {
  for ([[maybe_unused]] auto pass : state) {
    for (const Request& request : workload.pages) {
      uint32_t hash = 2'166'136'261;
      // Taken as unsigned, since a negative char would be sign-extended and flip the upper bits of
      // the hash. The product is meant to wrap at 32 bits.
      for (const unsigned char byte : request.page)
        hash = (hash ^ byte) * 16'777'619;
      // Nothing else uses the hash, so the compiler could otherwise drop the loop.
      benchmark::DoNotOptimize(hash);
    }
  }
}

// Each thread starts elsewhere, so that none warms a cache for another.
void classifyAll(State& state, const Instance& instance, std::span<const Request> requests) {
  const Context context = createContext(instance);
  // With 100 requests and four threads these are 0, 25, 50 and 75. There must be at least one
  // request, as the next line uses it.
  const size_t first = requests.size() * state.thread_index() / state.threads();
  // Lets the context grow before the clock starts. When the only request is a hostile page, this
  // is that very page.
  classify(context, requests[first]);

  const Seconds converting = converterTime();
  const auto start = std::chrono::steady_clock::now();
  for ([[maybe_unused]] auto pass : state) {
    // From the thread's own start to the end, then from the beginning up to that start, so that
    // each thread makes every request once per pass.
    for (const auto part : {requests.subspan(first), requests.first(first)}) {
      for (const Request& request : part)
        classify(context, request);
    }
  }
  const double share = (converterTime() - converting) / (std::chrono::steady_clock::now() - start);
  // The library sums a counter over the threads, and this flag divides the sum by their number.
  // Four threads with a share of 0.2 each report 0.2 and not 0.8.
  state.counters[kConverterShare] = {share, benchmark::Counter::kAvgThreads};
}

struct Deflated {
  std::vector<Bytef> stream;
  uLong plainSize;
};

// At the level that the pattern file is written with.
std::vector<Deflated> deflateSections(const Workload& workload) {
  std::vector<Deflated> sections;
  for (const char* name : kSectionNames) {
    const std::string plain = workload.readSection(name);
    // The greatest size that zlib may need. compress2 replaces it with the size used, to which the
    // stream is then cut.
    uLongf size = compressBound(plain.size());
    std::vector<Bytef> stream(size);
    check(compress2(stream.data(), &size, reinterpret_cast<const Bytef*>(plain.data()),
                    plain.size(), Z_BEST_COMPRESSION),
          Z_OK, "deflate a section");
    stream.resize(size);
    sections.push_back({std::move(stream), plain.size()});
  }
  return sections;
}

// Into memory that is resident already, so that only zlib is timed.
void inflateSections(State& state, const Workload& workload) {
  // Deflated on the first call and kept, as the library calls this function again for each
  // repetition.
  static const std::vector<Deflated> sections = deflateSections(workload);
  std::vector<Bytef> plain;
  for (const Deflated& section : sections)
    plain.resize(std::max<size_t>(plain.size(), section.plainSize));

  for ([[maybe_unused]] auto pass : state) {
    for (const Deflated& section : sections) {
      // Capacity on the way in and length on the way out, so it has to be set again for each
      // section.
      uLongf size = plain.size();
      check(uncompress(plain.data(), &size, section.stream.data(), section.stream.size()), Z_OK,
            "inflate a section");
    }
  }
}

void importOnly(State& state, const Workload& workload) {
  for ([[maybe_unused]] auto pass : state) {
    Pattern pattern = importPattern(workload);
    // Destroying the pattern is not part of an import, and would otherwise count at the end of the
    // pass.
    state.PauseTiming();
    pattern.reset();
    state.ResumeTiming();
  }
}

template <class Case>
benchmark::internal::Benchmark* add(const std::string& name, const Effort& effort, Case run) {
  return benchmark::RegisterBenchmark(name.c_str(), run)
      ->Repetitions(effort.repetitions)
      ->Unit(benchmark::kMillisecond);
}

void registerHostilePages(const Instance& instance, const Effort& effort) {
  for (const test::PageOpening& opening : test::kPageOpenings) {
    for (const test::HostilePage& kind : test::kHostilePages) {
      // The size is copied, because only the workload and the instance are required to outlive the
      // run.
      const auto run = [&, size = effort.hostileSize](State& state) {
        const Request request = {"http://hostile.example/",
                                 test::hostilePage(opening, kind, size * state.range())};
        classifyAll(state, instance, {&request, 1});
      };
      const std::string name = std::string("hostile/") + opening.name + '/' + kind.name;
      // One pass per repetition, so that the library does not repeat a slow page to fill a minimum
      // time.
      add(name, effort, run)->Arg(1)->Arg(kHostileGrowth)->Iterations(1);
    }
  }
}

}  // namespace

void registerCases(const Workload& workload, const Instance& instance, const Effort& effort) {
  const auto hash = [&](State& state) { hashPages(state, workload); };
  const auto pages = [&](State& state) { classifyAll(state, instance, workload.pages); };
  const auto urls = [&](State& state) { classifyAll(state, instance, workload.urls); };
  const auto inflate = [&](State& state) { inflateSections(state, workload); };
  const auto import = [&](State& state) { importOnly(state, workload); };

  add("fnv1a", effort, hash)->MinTime(effort.seconds);
  // UseRealTime holds the minimum time against the clock and not against processor time, for one
  // thread and for four alike.
  add("pages", effort, pages)
      ->MinTime(effort.seconds)
      ->Threads(1)
      ->Threads(kThreads)
      ->UseRealTime();
  add("urls", effort, urls)->MinTime(effort.seconds)->Threads(1)->Threads(kThreads)->UseRealTime();
  add("inflate", effort, inflate)->Iterations(1);
  add("import", effort, import)->Iterations(1);
  registerHostilePages(instance, effort);
}

}  // namespace bench
