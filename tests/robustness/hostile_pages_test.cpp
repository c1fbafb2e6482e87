/*
 * Feeds the engine pages that are hard to parse, each from a thread of little stack, and checks
 * that the right categories still come back. One test crosses the openings with the bodies at a
 * single size and expects the host's category. The other fills a raised content buffer and expects
 * a category that only the page's last bytes can give.
 */
#include "hostile_pages.h"

#include <gmock/gmock.h>

#include "sample_fixture.h"
#include "test_files.h"
#include "test_process.h"

using namespace test;
using testing::Contains;
using testing::ElementsAre;

namespace {

class HostilePages : public SampleTest {
 protected:
  std::vector<int> categoriesOnSmallStack(const std::string& page) {
    Verdict verdict;
    runOnSmallStack([&] { verdict = classify(kCasinoPageUrl, page); });
    return verdict.categories;
  }
};

// None has a category, so the answer is the host's.
TEST_F(HostilePages, AreAnsweredOnASmallStack) {
  const size_t size = isSanitized() ? 256 << 10 : 1 << 20;
  for (const PageOpening& opening : kPageOpenings) {
    for (const HostilePage& kind : kHostilePages) {
      EXPECT_THAT(categoriesOnSmallStack(hostilePage(opening, kind, size)),
                  ElementsAre(kGamblingCategory))
          << opening.name << ' ' << kind.name;
    }
  }
}

TEST_F(HostilePages, AreReadToTheEndOfTheLargestBuffer) {
  const uint32_t size = isSanitized() ? 2 << 20 : 50 << 20;
  // The fixture's context is replaced after this call, so the one under test is created with the
  // new size in force.
  setOption(instance, NAVR_OPTION_CONTENT_BUFFER_SIZE, size);
  context = newContext(instance);

  // For each of the two HTML readers, the body that gives it the most tokens.
  const std::tuple<PageOpening, HostilePage, const char*> cases[] = {
      {kPageOpenings[1], {"words", hostile::sortedWords}, PAGES "/football.en.html"},
      {kPageOpenings[2], {"ideographs", hostile::cjkRun}, PAGES "/football.ja.html"}};
  for (const auto& [opening, kind, file] : cases) {
    // The ending's length is taken off the filler, so the two together are exactly `size` bytes
    // and the football text comes last.
    const std::string ending = readFile(file);
    EXPECT_THAT(categoriesOnSmallStack(hostilePage(opening, kind, size - ending.size()) + ending),
                Contains(kSportsCategory))
        << kind.name;
  }
}

}  // namespace
