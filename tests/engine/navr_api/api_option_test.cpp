/*
 * Exercises the three instance options, set by a call or by the option section of a pattern. A
 * value set by a call belongs to that one instance, while a pattern's values are written for the
 * engine when the pattern is assigned, and are seen by every instance without a value of its own.
 * So several tests create or swap one instance and read the options of another, the fixture's. The
 * rest concerns failure and concurrency: an assignment writes the pattern's known options together
 * or not at all.
 */
#include <array>
#include <barrier>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api_expectations.h"

using namespace test;
using testing::ElementsAre;

namespace {

class OptionApi : public EngineTest {
 protected:
  OptionApi() { start(gamblingPattern()); }

  int set(uint32_t id, uint32_t value) {
    return NAVR_setInstanceOption(instance.get(), id, &value, sizeof value);
  }

  // The index is the option's ID. No option accepts 0, so a 0 in the result stands for a read that
  // failed.
  static std::array<uint32_t, 3> optionsOf(const InstanceOwner& instance) {
    std::array<uint32_t, 3> values = {};
    uint32_t size = 4;
    for (uint32_t id = 0; id < values.size(); ++id)
      EXPECT_EQ(NAVR_getInstanceOption(instance.get(), id, &values[id], &size), 1);
    return values;
  }
};

TEST_F(OptionApi, AcceptsExactlyEachRange) {
  EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 2'000));
  // `below` and `above` are the codes just outside the range: option 1 gives -11 for 511 and -25
  // for 52,428,801, where the other two give -1 on both sides.
  const struct {
    uint32_t id, least, most;
    int below, above;
  } kRanges[] = {{0, 1, 3, -1, -1}, {1, 512, 52'428'800, -11, -25}, {2, 1, 20'000, -1, -1}};
  for (const auto& [id, least, most, below, above] : kRanges) {
    SCOPED_TRACE(id);
    EXPECT_EQ(set(id, least), 1);
    EXPECT_EQ(set(id, most), 1);
    EXPECT_FAILS(set(id, least - 1), below, "to (" + std::to_string(least - 1) + ")");
    EXPECT_FAILS(set(id, most + 1), above, "to (" + std::to_string(most + 1) + ")");
    EXPECT_EQ(optionsOf(instance)[id], most);
  }
}

TEST_F(OptionApi, RefusesBadArguments) {
  NAVR_INSTANCE_HANDLE* handle = instance.get();
  // Eight bytes wide, so that a size of 8 describes real memory although an option takes 4.
  uint64_t value = 1;
  uint32_t size = 8;
  EXPECT_FAILS(NAVR_setInstanceOption(nullptr, 0, &value, 4), -1, "invalid instance");
  EXPECT_FAILS(NAVR_setInstanceOption(handle, 0, nullptr, 4), -1, "invalid option parameter");
  EXPECT_FAILS(NAVR_setInstanceOption(handle, 3, &value, 4), -1, "unknown option ID 3.");
  EXPECT_FAILS(NAVR_setInstanceOption(handle, 2, &value, 8), -23,
               "(2) due to Invalid parameter size (8), should be 4.");
  EXPECT_FAILS(NAVR_getInstanceOption(nullptr, 0, &value, &size), -1, "invalid instance");
  EXPECT_FAILS(NAVR_getInstanceOption(handle, 0, &value, nullptr), -1, "invalid option parameter");
  EXPECT_FAILS(NAVR_getInstanceOption(handle, 3, &value, &size), -1, "unknown option ID 3.");
  EXPECT_EQ(size, 8u);
  EXPECT_FAILS(NAVR_getInstanceOption(handle, 1, &value, &size), -23,
               "context buffer size due to Invalid parameter size (8)");
  // The wrong-size refusal corrects `size` from 8 to 4, which the refusals before it did not, and
  // leaves the value unwritten.
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(value, 1u);
}

TEST_F(OptionApi, APatternSetsTheValuesOfEveryInstanceThatHasNoneOfItsOwn) {
  EXPECT_EQ(set(2, 50), 1);
  // A refused value must not count as the instance's own, or option 0 would miss the pattern's 3
  // below.
  EXPECT_EQ(set(0, 9), -1);
  const ResourceOwner tuned = newResource({{optionSection({{0, 3}, {7, 9}, {1, 4096}, {2, 700}})}});
  // Importing alone changes nothing; the values are written once an instance is given the
  // resource.
  EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 50));

  const InstanceOwner other = newInstance(tuned);
  EXPECT_THAT(optionsOf(other), ElementsAre(3, 4096, 700));
  // Options 0 and 1 follow the pattern, while 50 was set by a call and stays. The record for the
  // unknown option 7 does not stop those after it.
  EXPECT_THAT(optionsOf(instance), ElementsAre(3, 4096, 50));
}

// Each record of a known option is announced as it is written, in the pattern's order, even when
// a later one names the same option again; one of an unknown option is passed over unannounced.
TEST_F(OptionApi, AnnouncesEachRecordThatItWritesInOrder) {
  const ResourceOwner tuned = newResource({{optionSection({{2, 700}, {0, 1}, {9, 9}, {2, 800}})}});
  NAVR_RESOURCE_HANDLE* const handle = tuned.get();
  const NAVR_INSTANCE_PARAM param = instanceParam(handle);
  // Declared after `tuned`, so that the instance is destroyed before the resource it uses.
  InstanceOwner created;
  NAVR_RESOURCE_HANDLE* previous = nullptr;
  const struct {
    const char* call;
    std::function<int()> assign;
  } kCases[] = {
      {"create",
       [&] {
         NAVR_INSTANCE_HANDLE* made = nullptr;
         const int result = NAVR_createInstance(&made, &param, sizeof param);
         created.reset(made);
         return result;
       }},
      {"swap", [&] { return NAVR_setInstanceResource(instance.get(), handle, &previous); }},
  };
  for (const auto& [call, assign] : kCases) {
    SCOPED_TRACE(call);
    log.clear();
    ASSERT_EQ(assign(), 1);
    std::vector<std::string> announced;
    for (const auto& [level, function, device, text] : log.records()) {
      if (function == "setResourceByType" && text.starts_with("set Instance Option"))
        announced.push_back(std::to_string(level) + " " + text);
    }
    EXPECT_THAT(announced,
                ElementsAre("3 set Instance Option 2 to 700. ", "3 set Instance Option 0 to 1. ",
                            "3 set Instance Option 2 to 800. "));
    // Read from the fixture's instance in both cases: creating another one already changes what it
    // sees. Of 700 and 800, the later record wins.
    EXPECT_THAT(optionsOf(instance), ElementsAre(1, 1'048'576, 800));
  }
  // `tuned` goes before the fixture's instance, which must be off it by then.
  EXPECT_EQ(NAVR_setInstanceResource(instance.get(), resource.get(), &previous), 1);
}

// Neither a new instance nor a swap takes any value of a pattern that has a refused one.
TEST_F(OptionApi, ARefusedRecordLeavesEveryOptionAsItWas) {
  Pattern tuned = gamblingPattern();
  // 3000 differs from the default 2000, so the checks below also notice a fall back to the
  // defaults.
  tuned.sections.push_back(optionSection({{2, 3000}}));
  start(tuned);
  // The refused record stands last, between others, and after an unknown one. Values ahead of it,
  // such as 700 in the second case, must not be written either.
  const struct {
    std::vector<std::pair<uint32_t, uint32_t>> records;
    std::string reason;
  } kCases[] = {
      {{{0, 3}, {1, 100}}, "Failed to set Instance Option 1 to 100. error: -11."},
      {{{2, 700}, {1, 100}, {0, 3}}, "Failed to set Instance Option 1 to 100. error: -11."},
      {{{1, 4096}, {7, 9}, {2, 20'001}}, "Failed to set Instance Option 2 to 20001. error: -1."},
  };
  for (const auto& [records, reason] : kCases) {
    SCOPED_TRACE(reason);
    const ResourceOwner faulty = newResource({{optionSection(records)}});
    NAVR_RESOURCE_HANDLE* const handle = faulty.get();
    const NAVR_INSTANCE_PARAM param = instanceParam(handle);
    NAVR_INSTANCE_HANDLE* created = nullptr;
    EXPECT_FAILS(NAVR_createInstance(&created, &param, sizeof param), -3808, reason);
    EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 3000));

    NAVR_RESOURCE_HANDLE* previous = nullptr;
    EXPECT_FAILS(NAVR_setInstanceResource(instance.get(), handle, &previous), -3808, reason);
    EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 3000));
  }
}

// A create that fails at any step writes no value of any pattern that it was given.
TEST_F(OptionApi, AFailedCreateChangesNoOption) {
  const ResourceOwner tuned = newResource({{optionSection({{2, 3000}})}});
  const ResourceOwner refused = newResource({{optionSection({{1, 100}})}});
  // Sound on its own, so the second case fails as a duplicate and not for its values.
  const ResourceOwner scanning = newResource({{optionSection({{0, 3}})}});
  const struct {
    std::vector<NAVR_RESOURCE_HANDLE*> resources;
    int code;
    std::string reason;
  } kCases[] = {
      {{tuned.get(), refused.get()}, -3808, "Failed to set Instance Option 1 to 100. error: -11."},
      {{tuned.get(), scanning.get()}, -3809, "to instance due to duplicate resource"},
  };
  for (const auto& [resources, code, reason] : kCases) {
    SCOPED_TRACE(reason);
    NAVR_INSTANCE_PARAM param = instanceParam(resources[0]);
    param.resources = resources.data();
    param.resourceCount = resources.size();
    NAVR_INSTANCE_HANDLE* created = nullptr;
    EXPECT_FAILS(NAVR_createInstance(&created, &param, sizeof param), code, reason);
    EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 2'000));
  }

  // The last step that can fail, with a pattern whose values no earlier call has given.
  log.setHighestLevel(NAVR_LEVEL_ERROR);
  std::vector<InstanceOwner> others;
  while (others.size() < 499)
    others.push_back(newInstance(resource));
  const ResourceOwner sized = newResource({{optionSection({{1, 4096}})}});
  NAVR_RESOURCE_HANDLE* const handle = sized.get();
  const NAVR_INSTANCE_PARAM param = instanceParam(handle);
  NAVR_INSTANCE_HANDLE* created = nullptr;
  const std::array<uint32_t, 3> before = optionsOf(instance);
  EXPECT_FAILS(NAVR_createInstance(&created, &param, sizeof param), -3805,
               "unable to insert into Engine's instance list");
  EXPECT_EQ(optionsOf(instance), before);
  // Confirms that 4096 was not there beforehand, which would have hidden a stray write.
  EXPECT_EQ(before[1], 1'048'576u);
}

// A refused swap puts the instance back on its pattern without writing that pattern's values anew.
TEST_F(OptionApi, ARefusedSwapLeavesTheValuesThatAnotherInstanceWroteSince) {
  Pattern tuned = gamblingPattern();
  tuned.sections.push_back(optionSection({{2, 3000}}));
  start(tuned);
  const ResourceOwner later = newResource({{optionSection({{2, 4000}})}});
  // The newer instance writes 4000 over the 3000 of the fixture's pattern, so writing that pattern
  // again would bring 3000 back.
  const InstanceOwner other = newInstance(later);
  ASSERT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 4000));

  // 3 is within option 0's range and 20,001 is one above option 2's, so option 0 must stay at 2 as
  // well.
  const ResourceOwner refused = newResource({{optionSection({{0, 3}, {2, 20'001}})}});
  NAVR_RESOURCE_HANDLE* previous = nullptr;
  EXPECT_FAILS(NAVR_setInstanceResource(instance.get(), refused.get(), &previous), -3808,
               "Failed to set Instance Option 2 to 20001. error: -1.");
  EXPECT_THAT(optionsOf(instance), ElementsAre(2, 1'048'576, 4000));
  EXPECT_THAT(optionsOf(other), ElementsAre(2, 1'048'576, 4000));
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
}

// Each round, two instances swap at once, each between two patterns of the same values, which
// differ from the other instance's. The engine then holds the one set or the other, never a mix.
TEST_F(OptionApi, TwoInstancesThatSwapAtOnceLeaveOnePatternsValues) {
  // A swap announces each value just before it writes it, which widens the gaps between writes.
  log.setHighestLevel(NAVR_LEVEL_PROGRESS);
  const auto tuned = [](uint32_t scanMode, uint32_t timeout) {
    return newResource({{optionSection({{0, scanMode}, {2, timeout}})}});
  };
  // Each pair has equal values but two resources, since a swap to the resource already in place is
  // refused as a duplicate.
  const ResourceOwner patterns[2][2] = {{tuned(1, 100), tuned(1, 100)},
                                        {tuned(3, 200), tuned(3, 200)}};
  const InstanceOwner swapping[] = {newInstance(patterns[0][0]), newInstance(patterns[1][0])};

  constexpr int kRounds = 4000;
  // Three parties: the two swapping threads and this one. The first wait of a round releases the
  // swaps and the second marks their end, so this thread reads the options and clears the log
  // while no swap runs.
  std::barrier step(3);
  int results[2][kRounds] = {};
  const auto swapEveryRound = [&](int i) {
    NAVR_RESOURCE_HANDLE* previous = nullptr;
    for (int round = 0; round < kRounds; ++round) {
      step.arrive_and_wait();
      // The instances start on index 0, so round 0 goes to 1 and round 1 back to 0.
      results[i][round] = NAVR_setInstanceResource(swapping[i].get(),
                                                   patterns[i][(round + 1) % 2].get(), &previous);
      step.arrive_and_wait();
    }
  };
  std::jthread first(swapEveryRound, 0), second(swapEveryRound, 1);

  int mixed = 0;
  std::array<uint32_t, 3> firstMix = {};
  // Each pass must reach both waits. Leaving the loop early would strand the threads at the
  // barrier, and joining them would not end.
  for (int round = 0; round < kRounds; ++round) {
    step.arrive_and_wait();
    step.arrive_and_wait();
    const std::array<uint32_t, 3> values = optionsOf(instance);
    // A mix would be, say, 1 with 200. mixed++ runs only when neither set matches, so it counts
    // every mix while `firstMix` keeps the first.
    if (values != std::array<uint32_t, 3>{1, 1'048'576, 100} &&
        values != std::array<uint32_t, 3>{3, 1'048'576, 200} && mixed++ == 0)
      firstMix = values;
    log.clear();
  }
  first.join();
  second.join();
  EXPECT_EQ(mixed, 0) << "first mixed set: " << testing::PrintToString(firstMix);
  for (const auto& ofOne : results)
    EXPECT_THAT(ofOne, testing::Each(1));
}

}  // namespace
