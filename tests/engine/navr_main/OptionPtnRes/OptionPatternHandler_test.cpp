/*
 * Loads an option section whose last record is cut short, then reads the option back from an
 * instance to show which records took effect.
 */
#include "engine_fixture.h"

namespace {

using OptionSection = test::EngineTest;

TEST_F(OptionSection, KeepsWholeRecordsAndDropsTheRest) {
  test::PatternSection options = test::optionSection(
      {{77, 1}, {NAVR_OPTION_ANALYZE_TIMEOUT, 1234}, {NAVR_OPTION_ANALYZE_TIMEOUT, 5}});
  // Three records of 8 bytes make 24; dropping one byte leaves 23, so the record that sets 5 is
  // incomplete and 1234 stands.
  options.data.pop_back();
  resource = test::newResource({{options}});
  EXPECT_TRUE(log.has(NAVR_LEVEL_WARNING, "Size of option data (23) is not multiple of 8"));
  EXPECT_TRUE(log.has(NAVR_LEVEL_DETAIL, "Option #77 = 1."));

  instance = test::newInstance(resource);
  uint32_t timeout = 0;
  uint32_t size = sizeof timeout;
  NAVR_getInstanceOption(instance.get(), NAVR_OPTION_ANALYZE_TIMEOUT, &timeout, &size);
  EXPECT_EQ(timeout, 1234u);
}

}  // namespace
