// A running engine for tests, driven as a host drives it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "log_recorder.h"
#include "navreng.h"
#include "owners.h"
#include "test_pattern.h"

namespace test {

using ResourceOwner = primitives::Owner<NAVR_RESOURCE_HANDLE, NAVR_destroyResource>;
using InstanceOwner = primitives::Owner<NAVR_INSTANCE_HANDLE, NAVR_destroyInstance>;
using ContextOwner = primitives::Owner<NAVR_CONTEXT_HANDLE, NAVR_destroyContext>;

// A result, without its result code, in a form that compares and prints. By default, unrated.
struct Verdict {
  std::vector<int> categories = {NAVR_CATEGORY_UNRATED};
  uint32_t score = NAVR_SCORE_UNRATED;
  uint32_t confidenceLevel = 0;

  bool operator==(const Verdict&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Verdict& verdict);
Verdict verdictOf(const NAVR_RESULT_INFO& result);

// These return the library's result.
int importPattern(NAVR_RESOURCE_HANDLE* resource, const std::string& directory);
int addUrl(NAVR_CONTEXT_HANDLE* context, std::string_view url);
int addPage(NAVR_CONTEXT_HANDLE* context, std::string_view page);

// A parameter for an instance of `resource`, which must outlive it, with the ICU converter.
NAVR_INSTANCE_PARAM instanceParam(NAVR_RESOURCE_HANDLE* const& resource);

// These fail the test if the library refuses.
ResourceOwner newResource();
ResourceOwner newResource(const Pattern& pattern);
InstanceOwner newInstance(const ResourceOwner& resource);
ContextOwner newContext(const InstanceOwner& instance);
NAVR_RESULT_INFO resultOf(NAVR_CONTEXT_HANDLE* context);

// One whole request, which ends with a reset. An empty URL or page is left out.
Verdict classify(NAVR_CONTEXT_HANDLE* context, std::string_view url, std::string_view page = {});

// The engine runs for the length of the test and logs to `log`.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Sets up the three handles below, in place of any earlier ones, and clears the log.
  void start(const Pattern& pattern);
  void stop();

  Verdict classify(std::string_view url, std::string_view page = {}) {
    return test::classify(context.get(), url, page);
  }

  LogRecorder log;
  ResourceOwner resource;
  InstanceOwner instance;
  ContextOwner context;
};

}  // namespace test
