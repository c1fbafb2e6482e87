/*
 * Replaces an instance's pattern again and again while other threads classify through it, create
 * contexts and instances, and switch logs off and on. Two rival patterns give different categories
 * for the same host and page, so an answer shows which of them it came from. The swapping thread
 * expects exactly the new pattern's answer, while the others accept either one's. The heap is
 * compared before and after many swaps to show that replaced patterns are freed.
 */
#include <gmock/gmock.h>

#include <array>
#include <thread>

#include "sample_fixture.h"
#include "test_files.h"

using namespace test;
using testing::AnyOf;

namespace {

// Two patterns that agree on nothing.
struct Rival {
  Rival(int hostCategory, int pageCategory, uint32_t scanMode)
      : byHost({{hostCategory}, 81, 3}), byPage({{pageCategory}, 81, 3}) {
    const PatternSection options =
        optionSection({{NAVR_OPTION_SCAN_MODE, scanMode}, {NAVR_OPTION_ANALYZE_TIMEOUT, 20'000}});
    writePattern(directory.path(), {{options, domainSection({{hostCategory, "lucky-casino"}}),
                                     pageSection({{pageCategory, kHighScore}})}});
  }

  // Each call reads the directory into a new resource, so a swap can destroy one without touching
  // another that came from the same rival.
  ResourceOwner import() const {
    ResourceOwner resource = newResource();
    EXPECT_EQ(importPattern(resource.get(), directory.path()), NAVR_OK);
    return resource;
  }

  Verdict byHost;
  Verdict byPage;
  TempDir directory;
};

class Swaps : public EngineTest {
 protected:
  Swaps() {
    log.mute();
    resource = m_rivals[0].import();
    instance = newInstance(resource);
    context = newContext(instance);
    for (ContextOwner& own : m_contexts) {
      own = newContext(instance);
      classifyEither(own);
    }
  }

  // All of it runs on threads that end, and so hand back what the allocator keeps for them.
  void swapUnderLoad(int swaps) {
    // Each jthread asks its loop to stop and joins when this vector is destroyed. That happens
    // after the swapping thread has been joined, so the load lasts through all the swaps.
    std::vector<std::jthread> threads;
    const auto keepDoing = [&](auto work) {
      // `work` is copied into the thread, because the parameter is gone once keepDoing returns.
      threads.emplace_back([work](const std::stop_token& stop) {
        for (; !stop.stop_requested() && !HasFailure(); std::this_thread::yield())
          work();
      });
    };
    for (const ContextOwner& own : m_contexts)
      keepDoing([&] { classifyEither(own); });
    keepDoing([&] { classifyEither(newContext(instance)); });
    // The temporaries die in reverse order, the context before its instance. m_shared is never
    // swapped, so it outlives each of these instances.
    keepDoing([&] { classifyEither(newContext(newInstance(m_shared))); });
    keepDoing([&] { switchLogs(); });

    std::jthread([&] {
      for (int i = 1; i <= swaps && !HasFailure(); ++i)
        swapTo(m_rivals[i % 2]);
    }).join();
  }

 private:
  // A swap may come at any moment, so either rival's verdict passes, as does an unrated one.
  // Categories 11 and 46 together would fail, since they belong to different patterns.
  void classifyEither(const ContextOwner& own) {
    const auto byHost = AnyOf(m_rivals[0].byHost, m_rivals[1].byHost, Verdict());
    EXPECT_THAT(test::classify(own.get(), kCasinoPageUrl), byHost);
    EXPECT_THAT(test::classify(own.get(), kCasinoPageUrl, m_page),
                AnyOf(m_rivals[0].byPage, m_rivals[1].byPage, byHost));
  }

  void switchLogs() {
    for (const int enable : {0, 1}) {
      EXPECT_EQ(NAVR_enableEngineLog(enable), NAVR_OK);
      EXPECT_EQ(NAVR_enableInstanceLog(instance.get(), enable), NAVR_OK);
    }
  }

  // The previous pattern is destroyed at once.
  void swapTo(const Rival& rival) {
    // If the engine refuses the swap, the assertion returns, `next` is released and `resource`
    // still owns the pattern in use.
    ResourceOwner next = rival.import();
    NAVR_RESOURCE_HANDLE* previous = nullptr;
    ASSERT_EQ(NAVR_setInstanceResource(instance.get(), next.get(), &previous), NAVR_OK);
    EXPECT_EQ(previous, resource.get());
    resource = std::move(next);
    // Only this thread swaps, and only it uses the fixture's context, so the answer must be the
    // new rival's.
    EXPECT_EQ(classify(kCasinoPageUrl), rival.byHost);
    EXPECT_EQ(classify(kCasinoPageUrl, m_page), rival.byPage);
  }

  // m_shared is imported from the first rival, so it must be declared after this array.
  const Rival m_rivals[2] = {{kGamblingCategory, kSportsCategory, 1},
                             {kShoppingCategory, kNewsCategory, 2}};
  const ResourceOwner m_shared = m_rivals[0].import();
  const std::string m_page = englishPage();
  std::array<ContextOwner, 8> m_contexts;
};

TEST_F(Swaps, UnderLoadGiveOnlyThePatternsAnswersAndLeaveNoMemoryBehind) {
  // This round leaves one-time allocations out of the baseline. Its count is even: swap 1 goes to
  // rival 1 and swap 10 back to rival 0, so the next round starts with a real change again.
  swapUnderLoad(10);
  const size_t before = heapInUse();
  const int swaps = isSanitized() ? 100 : 1000;
  swapUnderLoad(swaps);

  // The allocator's own records vary a little, by less than the smallest block for each swap.
  EXPECT_LT(heapInUse(), before + 16 * swaps);
}

}  // namespace
