// What the tests of robustness share: the sample pattern, and requests whose answers are known.
#pragma once

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace test {

// Such a build is many times slower, and finds its faults with smaller cases.
bool isSanitized();

// The bytes that the process has allocated and not yet freed.
size_t heapInUse();

enum : int {
  kGamblingCategory = 11,
  kNewsCategory = 46,
  kShoppingCategory = 58,
  kSportsCategory = 65
};

// The sample pattern takes this host for gambling, and none of the sample pages.
inline constexpr char kCasinoPageUrl[] = "http://www.lucky-casino.example/index.html";

struct SampleRequest {
  std::string name;
  std::string url;
  std::string page;
  int category;
};

// One request for each way through the engine.
std::vector<SampleRequest> sampleRequests();

// The engine with the sample pattern, and with the longest time-out.
class SampleTest : public EngineTest {
 protected:
  SampleTest() { startOnSample(); }

  // Imports the pattern afresh.
  void startOnSample();
};

void setOption(const InstanceOwner& instance, NAVR_OPTION_ID option, uint32_t value);

}  // namespace test
