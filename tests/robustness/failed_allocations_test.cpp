// Leaks on these paths are for the address sanitizer to find, so no build leaves a case out.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "allocation_probe.h"
#include "sample_fixture.h"
#include "test_files.h"

using namespace test;
using testing::AnyOf;
using testing::ElementsAre;

namespace {

// Fails each allocation of `call` in turn, until it needs no more and succeeds.
void failsWithOneOf(const std::set<int>& codes, const std::function<int()>& call) {
  std::set<int> seen;
  for (size_t failAt = 0;; ++failAt) {
    int result = 0;
    {
      const AllocationProbe probe(failAt);
      result = call();
      if (!probe.hasFailed() && result == NAVR_OK)
        break;
    }
    ASSERT_TRUE(codes.contains(result)) << result << " with allocation " << failAt << " failed";
    seen.insert(result);
  }
  EXPECT_EQ(seen, codes);
}

TEST(FailedAllocations, LeaveTheEngineAbleToComeUp) {
  // Every record is formatted, and none is kept.
  const NAVR_LOG_CALLBACK_INFO log = {[](auto...) { return 0; }, [](int) { return 1; }, 1};
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  const NAVR_INSTANCE_PARAM param = instanceParam(resource);
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  NAVR_CONTEXT_HANDLE* context = nullptr;

  failsWithOneOf({-3801, -115, -3}, [&] { return NAVR_initEng(&log, nullptr); });
  failsWithOneOf({-3802, -115}, [&] { return NAVR_createResource(&resource, 1); });
  ASSERT_EQ(importPattern(resource, SAMPLE_PATTERNS), NAVR_OK);
  failsWithOneOf({-3801, -3804, -115},
                 [&] { return NAVR_createInstance(&instance, &param, sizeof param); });
  failsWithOneOf({-3811, -115}, [&] { return NAVR_createContext(instance, &context); });
  EXPECT_THAT(classify(context, kCasinoPageUrl).categories, ElementsAre(kGamblingCategory));

  // Each would be refused if a failed call had left an entry in a table. None needs memory.
  const AllocationProbe probe(0);
  EXPECT_EQ(NAVR_destroyContext(context), NAVR_OK);
  EXPECT_EQ(NAVR_destroyInstance(instance), NAVR_OK);
  EXPECT_EQ(NAVR_destroyResource(resource), NAVR_OK);
  EXPECT_EQ(NAVR_uninitEng(), NAVR_OK);
  EXPECT_FALSE(probe.hasFailed());
}

using FailedAllocationsInAnImport = EngineTest;

TEST_F(FailedAllocationsInAnImport, LeaveTheResourceWholeOrEmpty) {
  log.mute();
  const TempDir directory;
  writePattern(directory.path(), {{optionSection({{NAVR_OPTION_ANALYZE_TIMEOUT, 20'000}}),
                                   domainSection({{kGamblingCategory, "lucky-casino"}}),
                                   pageSection({{kSportsCategory, kHighScore}})}});

  bool hasFailed = true;
  for (size_t failAt = 0; hasFailed && !HasFailure(); ++failAt) {
    SCOPED_TRACE(failAt);
    resource = newResource();
    int result = 0;
    {
      const AllocationProbe probe(failAt);
      result = importPattern(resource.get(), directory.path());
      hasFailed = probe.hasFailed();
    }
    // A sort can do without its buffer, so not every failure shows.
    if (hasFailed && result != NAVR_OK) {
      EXPECT_THAT(result, AnyOf(NAVR_E_NO_PATTERN, NAVR_E_PATTERN_LOAD));
      result = importPattern(resource.get(), directory.path());
    }
    ASSERT_EQ(result, NAVR_OK);

    instance = newInstance(resource);
    context = newContext(instance);
    EXPECT_THAT(classify(kCasinoPageUrl).categories, ElementsAre(kGamblingCategory));
    EXPECT_THAT(classify(kCasinoPageUrl, englishPage()).categories, ElementsAre(kSportsCategory));
    stop();
  }
}

using FailedAllocationsInARequest = SampleTest;

TEST_F(FailedAllocationsInARequest, CostAtMostThatRequestsAnswer) {
  log.mute();
  for (const SampleRequest& request : sampleRequests()) {
    const Verdict right = classify(request.url, request.page);
    const Verdict byHost = classify(request.url);
    ASSERT_THAT(right.categories, ElementsAre(request.category)) << request.name;

    bool hasFailed = true;
    for (size_t failAt = 0; hasFailed; ++failAt) {
      SCOPED_TRACE(request.name + ", allocation " + std::to_string(failAt));
      context = newContext(instance);  // One that has grown allocates no more.
      {
        const AllocationProbe probe(failAt);
        addUrl(context.get(), request.url);
        addPage(context.get(), request.page);
        EXPECT_EQ(NAVR_analyzeURL(context.get(), nullptr), NAVR_OK);
        hasFailed = probe.hasFailed();
      }
      EXPECT_THAT(verdictOf(resultOf(context.get())), AnyOf(right, byHost, Verdict()));
      EXPECT_EQ(NAVR_resetContext(context.get()), NAVR_OK);
      EXPECT_EQ(classify(request.url, request.page), right);
    }
  }
}

TEST_F(FailedAllocationsInARequest, CannotHappenOnceTheContextIsWarm) {
  log.mute();
  const std::vector<SampleRequest> requests = sampleRequests();
  for (const SampleRequest& request : requests)
    classify(request.url, request.page);

  for (const SampleRequest& request : requests) {
    const AllocationProbe probe;
    addUrl(context.get(), request.url);
    addPage(context.get(), request.page);
    EXPECT_EQ(NAVR_analyzeURL(context.get(), nullptr), NAVR_OK);
    EXPECT_EQ(resultOf(context.get()).categories[0], request.category);
    EXPECT_EQ(NAVR_resetContext(context.get()), NAVR_OK);
    EXPECT_EQ(probe.count(), 0U) << request.name;
  }
}

}  // namespace
