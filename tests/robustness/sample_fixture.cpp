/*
 * Prepares the engine with the sample pattern and supplies requests whose categories are known,
 * along with a measure of the heap. A fixture that derives from SampleTest has its handles ready
 * before the test body runs.
 */
#include "sample_fixture.h"

#include <malloc.h>

#include "icu_converter.h"
#include "test_files.h"

// A sanitizer has an allocator of its own; without one, this function is null.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace test {
namespace {

// The file is converted to `charset` first, so the engine receives the page in that encoding. The
// URL is the casino's, so a category other than gambling shows that the page was read.
SampleRequest pageRequest(const std::string& name, const char* charset, int category) {
  const std::string page = readFile(PAGES "/" + name + ".html");
  return {name + " in " + charset, kCasinoPageUrl, example::encode(page, charset), category};
}

}  // namespace

bool isSanitized() {
  return __sanitizer_get_current_allocated_bytes != nullptr;
}

size_t heapInUse() {
  if (isSanitized())
    return __sanitizer_get_current_allocated_bytes();
  // Blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both are
  // needed.
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

std::vector<SampleRequest> sampleRequests() {
  return {
      {"a known host", kCasinoPageUrl, "", kGamblingCategory},
      {"an unknown host", "http://www.pottery-classes.example/", "", NAVR_CATEGORY_UNRATED},
      {"an address", "https://[2001:db8::1]:8443/a/../b?c", "", NAVR_CATEGORY_UNRATED},
      pageRequest("shoes.en", "UTF-8", kShoppingCategory),
      pageRequest("bread.en", "UTF-8", kGamblingCategory),
      pageRequest("football.de", "ISO-8859-1", kSportsCategory),
      pageRequest("football.ru", "windows-1251", kSportsCategory),
      pageRequest("football.ja", "UTF-8", kSportsCategory),
  };
}

void setOption(const InstanceOwner& instance, NAVR_OPTION_ID option, uint32_t value) {
  EXPECT_EQ(NAVR_setInstanceOption(instance.get(), option, &value, sizeof value), NAVR_OK);
}

// Earlier handles go first, and the time-out is set before the context is created. Clearing the
// log last hides the lines of the set-up from the test.
void SampleTest::startOnSample() {
  stop();
  resource = newResource();
  EXPECT_EQ(importPattern(resource.get(), SAMPLE_PATTERNS), NAVR_OK);
  instance = newInstance(resource);
  setOption(instance, NAVR_OPTION_ANALYZE_TIMEOUT, 20'000);
  context = newContext(instance);
  log.clear();
}

}  // namespace test
