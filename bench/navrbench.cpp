// Times the engine through its exported functions, and prints each figure beside its budget.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "BudgetReporter.h"
#include "answers.h"

namespace {

using namespace bench;

constexpr char kUsage[] = "usage: navrbench [--benchmark_...] full|small DATA_DIR ANSWERS_FILE";

constexpr Effort kFull = {.hostileSize = 1 << 20, .repetitions = 5, .seconds = 0.3};
constexpr Effort kSmall = {.hostileSize = 1 << 14, .repetitions = 1, .seconds = 0.01};
constexpr uint32_t kLongestTimeout = 20'000;

// Timings of an engine that gives up early would be worthless, so that is a failure.
void recordAnswers(const Workload& workload, const Instance& instance, const Effort& effort,
                   const std::string& path) {
  std::ofstream file(path);
  const AnswerCounts counts = writeAnswers(workload, instance, effort.hostileSize, file);
  if (!file.flush())
    throw std::runtime_error("cannot write " + path);

  size_t bytes = 0;
  for (const Request& request : workload.pages)
    bytes += request.page.size();
  const size_t pages = workload.pages.size();
  std::cout << pages << " pages of " << bytes / pages
            << " bytes on average: " << counts.pagesInOwnLanguage
            << " found to be in their own language, " << counts.pagesRated << " rated\n"
            << workload.urls.size() << " URLs: " << counts.urlsRated << " rated\n"
            << "The answers and scores are in " << path << std::endl;
  if (std::min(counts.pagesInOwnLanguage, counts.pagesRated) < pages * 3 / 4 || !counts.urlsRated)
    throw std::runtime_error("too few requests are answered");
}

}  // namespace

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  const std::map<std::string, Effort> efforts = {{"full", kFull}, {"small", kSmall}};
  if (argc != 4 || !efforts.contains(argv[1]))
    throw std::invalid_argument(kUsage);
  const Effort& effort = efforts.at(argv[1]);
  const Workload workload(argv[2]);

  const Engine engine;
  const MemoryUse memory = measureMemory(workload);
  const Pattern pattern = importPattern(workload);
  const Instance instance = createInstance(pattern);
  setOption(instance, NAVR_OPTION_CONTENT_BUFFER_SIZE, kHostileGrowth * kFull.hostileSize);
  setOption(instance, NAVR_OPTION_ANALYZE_TIMEOUT, kLongestTimeout);
  recordAnswers(workload, instance, effort, argv[3]);

  registerCases(workload, instance, effort);
  BudgetReporter reporter(workload, effort, memory);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (effort.hostileSize < kFull.hostileSize)
    std::cout << "The budgets are for the full size; a small run only shows that all works.\n";
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "navrbench: " << error.what() << '\n';
  return EXIT_FAILURE;
}
