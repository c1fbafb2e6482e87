// A whole request against the sample pattern. Input: the URL, a line feed, the page.
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Engine engine;
  static const fuzz::Resource resource = fuzz::import(SAMPLE_PATTERNS);
  static const fuzz::Instance instance = fuzz::newInstance(resource);
  static const fuzz::Context veteran = fuzz::newContext(instance);

  fuzz::Input input(data, size);
  const std::string_view url = input.takeUntil("\n");
  const NAVR_RESULT_INFO result = fuzz::classify(veteran, url, input.rest());

  // A read of what an earlier request left in a buffer shows only as a different answer. A new
  // context is slow under the sanitizers, so not every input gets one.
  if (size % 16 == 0) {
    const NAVR_RESULT_INFO fresh = fuzz::classify(fuzz::newContext(instance), url, input.rest());
    REQUIRE(std::memcmp(&fresh, &result, sizeof result) == 0);
  }
  return 0;
}
