/*
 * Exercises creating instances, filling the engine with them, and swapping the resource of one
 * that is in use. Each test starts with an instance on the gambling pattern; the phishing pattern
 * gives another verdict for the same URL, so a classification shows which resource is answering.
 * createWith() spoils one good parameter, and swapTo() keeps the replaced handle in `previous`.
 * Locals go before the fixture's instance, so a test that swaps in a resource of its own must swap
 * `resource` back before it ends.
 */
#include <algorithm>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

#include "api_expectations.h"

using namespace test;
using testing::AnyOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

namespace {

class InstanceApi : public EngineTest {
 protected:
  InstanceApi() { start(gamblingPattern()); }

  // Tries a parameter that `spoil` has made unfit.
  template <class Spoil>
  int createWith(Spoil spoil) {
    // The parameter holds a pointer to an array of handles, so the handle is a named local that
    // lives through the call.
    NAVR_RESOURCE_HANDLE* const handle = resource.get();
    NAVR_INSTANCE_PARAM param = instanceParam(handle);
    spoil(param);
    NAVR_INSTANCE_HANDLE* created = nullptr;
    const int result = NAVR_createInstance(&created, &param, sizeof param);
    // Fits only calls that are meant to fail: a created instance would have no owner here.
    EXPECT_EQ(created, nullptr);
    return result;
  }

  int swapTo(const ResourceOwner& next) {
    return NAVR_setInstanceResource(instance.get(), next.get(), &previous);
  }

  NAVR_RESOURCE_HANDLE* previous = nullptr;
};

TEST_F(InstanceApi, RefusesBadArguments) {
  const NAVR_INSTANCE_PARAM param = {};
  NAVR_INSTANCE_HANDLE* handle = instance.get();
  EXPECT_FAILS(NAVR_createInstance(&handle, nullptr, 0), -1, "due to invalid parameter");
  // A handle that is not null counts as already created, so it is cleared before the size check
  // can be reached. The call above gives -1 with the same handle, so the null parameter is noticed
  // first.
  EXPECT_FAILS(NAVR_createInstance(&handle, &param, 0), -105, "instance already created");
  handle = nullptr;
  EXPECT_FAILS(NAVR_createInstance(&handle, &param, 3), -23, "and its actual size (3).");

  const NAVR_ENCODING_CONV_INFO noFunction = {};
  NAVR_RESOURCE_HANDLE* const noResource = nullptr;
  EXPECT_FAILS(createWith([&](auto& p) { p.converter = nullptr; }), -1, "encoding converter");
  EXPECT_FAILS(createWith([&](auto& p) { p.converter = &noFunction; }), -1, "encoding converter");
  EXPECT_FAILS(createWith([&](auto& p) { p.resources = nullptr; }), -1, "array handler");
  EXPECT_FAILS(createWith([&](auto& p) { p.resourceCount = 0; }), -1, "no resource is provided");
  EXPECT_FAILS(createWith([&](auto& p) { p.pvReserved = &p; }), -1, "pvReserved is not NULL");
  EXPECT_FAILS(createWith([&](auto& p) { p.resources = &noResource; }), -1, "array element");

  // From here on, a failure uses up a number.
  const ResourceOwner empty = newResource();
  // The fixture's instance is number 0 and the instanceLog refusal uses up 1, so the two failures
  // after it name 2 and 3.
  NAVR_RESOURCE_HANDLE* const handles[] = {resource.get(), resource.get(), empty.get()};
  EXPECT_FAILS(createWith([&](auto& p) { p.instanceLog = &p; }), -99, "not support instance log");
  EXPECT_FAILS(createWith([&](auto& p) { p.resources = &handles[2]; }), -414,
               "(NAVRE_I#2). Resource type 1 not imported yet");
  EXPECT_FAILS(createWith([&](auto& p) { p.resources = handles, p.resourceCount = 2; }), -3809,
               "(NAVRE_I#3) while assigning");

  EXPECT_FAILS(NAVR_destroyInstance(nullptr), -1, "due to invalid parameter");
  EXPECT_FAILS(NAVR_enableInstanceLog(nullptr, 1), -1, "due to invalid parameter");
  EXPECT_FAILS(NAVR_setInstanceResource(nullptr, empty.get(), &previous), -1, "invalid instance");
  EXPECT_FAILS(NAVR_setInstanceResource(instance.get(), empty.get(), nullptr), -1,
               "invalid resource");
  EXPECT_FAILS(swapTo(nullptr), -1, "invalid resource");
  EXPECT_FAILS(swapTo(resource), -3809, "duplicate resource");
  EXPECT_FAILS(swapTo(empty), -414, "not imported yet");
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
}

// More than one resource always fails. A NULL among them is refused before any is looked at; the
// others are taken in their order, and the first that fails gives the result.
TEST_F(InstanceApi, RefusesSeveralResourcesAtTheFirstThatFails) {
  const ResourceOwner other = newResource(phishingPattern());
  // 100 is below 512, the least that option 1 accepts, so this resource can be imported but not
  // assigned.
  const ResourceOwner refused = newResource({{optionSection({{1, 100}})}});
  const ResourceOwner empty = newResource();
  const char kDuplicate[] = "due to duplicate resource";
  const char kRefused[] = "Failed to set Instance Option 1 to 100. error: -11.";
  const char kEmpty[] = "Resource type 1 not imported yet";
  // A resource is checked on its own before it is compared with those already taken: "sound,
  // refused" gives -3808 and "sound, empty" -414, not the -3809 of "sound, sound". In "sound,
  // sound, empty" the second fails first, so the third does not decide the result.
  const struct {
    const char* name;
    std::vector<NAVR_RESOURCE_HANDLE*> resources;
    int code;
    const char* reason;
  } kCases[] = {
      {"sound, sound", {resource.get(), other.get()}, -3809, kDuplicate},
      {"sound, refused", {resource.get(), refused.get()}, -3808, kRefused},
      {"refused, sound", {refused.get(), resource.get()}, -3808, kRefused},
      {"sound, empty", {resource.get(), empty.get()}, -414, kEmpty},
      {"empty, sound", {empty.get(), resource.get()}, -414, kEmpty},
      {"refused, empty", {refused.get(), empty.get()}, -3808, kRefused},
      {"empty, refused", {empty.get(), refused.get()}, -414, kEmpty},
      {"sound, sound, empty", {resource.get(), other.get(), empty.get()}, -3809, kDuplicate},
      {"empty, NULL", {empty.get(), nullptr}, -1, "invalid resources array element"},
  };
  for (const auto& [name, resources, code, reason] : kCases) {
    SCOPED_TRACE(name);
    EXPECT_FAILS(createWith([&](auto& p) {
                   p.resources = resources.data(), p.resourceCount = resources.size();
                 }),
                 code, reason);
  }
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
}

TEST_F(InstanceApi, HoldsFiveHundredInstances) {
  // Level 1 keeps the successful creations out of the log, so the exact list below holds only the
  // failed call's records.
  log.setHighestLevel(1);
  std::vector<InstanceOwner> others;
  while (others.size() < 499)
    others.push_back(newInstance(resource));

  EXPECT_EQ(createWith([](auto&) {}), -3805);
  const auto closing = FieldsAre(1, "NAVR_createInstance", "NAVRE", "NAVRE ERROR: -3805");
  EXPECT_THAT(log.records(),
              ElementsAre(FieldsAre(1, "insertToInstanceList", "NAVRE",
                                    testing::EndsWith("no free space to insert element.")),
                          FieldsAre(1, "NAVR_createInstance", "NAVRE",
                                    testing::EndsWith("Instance ID 0. errno: -4.")),
                          closing, closing));

  // others[2] was the fourth instance made, in place 3, and the new one takes that place. Numbers
  // are not reused: 0 to 499 went to the first 500 instances and 500 to the refused creation, so
  // this one is 501.
  others[2].reset();
  log.setHighestLevel(4);
  others[2] = newInstance(resource);
  EXPECT_TRUE(log.has(4, "Instance 3 is inserted into instance list, 500 instances remain"));
  EXPECT_TRUE(log.has(3, "Success to create Instance NAVRE_I#501."));
}

TEST_F(InstanceApi, ASwapReachesExistingContextsButNoOtherInstance) {
  const InstanceOwner other = newInstance(resource);
  const ContextOwner otherContext = newContext(other);
  const ResourceOwner newer = newResource(phishingPattern());
  ASSERT_EQ(swapTo(newer), 1);
  EXPECT_EQ(previous, resource.get());
  EXPECT_EQ(classify(kCasinoUrl), kPhishing);
  EXPECT_EQ(test::classify(otherContext.get(), kCasinoUrl), kGambling);

  // Nothing is left of a classifier that the next pattern lacks.
  const ResourceOwner bare = newResource({{optionSection({{0, 1}})}});
  ASSERT_EQ(swapTo(bare), 1);
  EXPECT_EQ(previous, newer.get());
  EXPECT_EQ(classify(kCasinoUrl), kUnrated);
  EXPECT_EQ(swapTo(resource), 1);
}

// Each round, two threads swap the instance from the pattern that it is on to the other two at
// once. Whichever call goes first, each names the pattern that it replaced, and the handle then
// names the one that answers.
TEST_F(InstanceApi, TakesTwoSwapsAtOnceOneAfterTheOther) {
  log.setHighestLevel(NAVR_LEVEL_ERROR);
  const ResourceOwner others[] = {newResource(phishingPattern()),
                                  newResource({{domainSection({{58, "casino"}})}, 3})};
  // `patterns` and `verdicts` share their index, which `installed` and `targets` hold too.
  NAVR_RESOURCE_HANDLE* const patterns[] = {resource.get(), others[0].get(), others[1].get()};
  const Verdict verdicts[] = {kGambling, kPhishing, {{58}, 81, 3}};

  int installed = 0;
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    const int targets[] = {(installed + 1) % 3, (installed + 2) % 3};
    NAVR_RESOURCE_HANDLE* replaced[2] = {};
    int results[2] = {};
    std::latch ready(2);
    {
      // The latch holds each thread back until both are running, so that the two calls can
      // overlap.
      const auto swap = [&](int i) {
        ready.arrive_and_wait();
        results[i] = NAVR_setInstanceResource(instance.get(), patterns[targets[i]], &replaced[i]);
      };
      // The end of the block joins both threads, so `results` and `replaced` are complete when
      // they are read.
      std::jthread first(swap, 0), second(swap, 1);
    }

    EXPECT_THAT(results, ElementsAre(1, 1));
    const auto number = [&](int i) { return std::ranges::find(patterns, replaced[i]) - patterns; };
    // From pattern 0 the targets are 1 and 2: if the first call wins, the pair is (0, 1); if the
    // second does, it is (2, 0).
    EXPECT_THAT(std::pair(number(0), number(1)),
                AnyOf(Pair(installed, targets[0]), Pair(targets[1], installed)));
    // The call that replaced `installed` went first, so the other call's target is what remains.
    installed = number(0) == installed ? targets[1] : targets[0];
    EXPECT_EQ(classify(kCasinoUrl), verdicts[installed]);
  }

  // `others` go before the instance, which must not be left on one of them.
  if (installed != 0) {
    EXPECT_EQ(swapTo(resource), 1);
  }
}

TEST_F(InstanceApi, IsBackOnItsPatternAfterARefusedSwap) {
  // The domain section is sound and only the option is refused, so a swap left half done would
  // show as a phishing verdict.
  Pattern pattern = phishingPattern();
  pattern.sections.push_back(optionSection({{1, 100}}));
  ResourceOwner refused = newResource(pattern);
  EXPECT_FAILS(swapTo(refused), -3808, "Resource Type '1', errno: -11");
  EXPECT_EQ(previous, nullptr);

  // The refused resource is destroyed first, so the verdict cannot depend on it. The duplicate
  // error then shows that the instance still counts `resource` as its own.
  refused.reset();
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
  EXPECT_FAILS(swapTo(resource), -3809, "duplicate resource");
}

}  // namespace
