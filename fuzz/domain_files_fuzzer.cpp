// The files of the domain categoriser, and a host classified with them. Input: the host, a line
// feed, and files as for fuzz::overlay.
#include "domcat.h"
#include "fuzz_members.h"
#include "test_fileset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A set that fits together: the three tables carry the number of the configured category, 11,
  // and "cas" is the beginning of "casino" at the n-gram width of 3.
  static const fuzz::Files sound = {
      {"domcat.conf", "NGramParam 3\nPrePostfixPositiveProb 0.8\nAddCategory 11,0.5,1,1\n"},
      {"prob.table.11", "casino\t9\t1\ncas\t2\t1\n"},
      {"pre.table.filter.11", "bet\n"},
      {"post.table.filter.11", ".bet\n"}};

  fuzz::Input input(data, size);
  const std::vector<char> name = fuzz::isolated(input.takeUntil("\n"));
  test::BlobReader reader(test::packFileSet(fuzz::overlay(sound, input)));
  DOMCAT_PATTERN* pattern = nullptr;
  // Refusing damaged files is a valid outcome, whereas creating a context does not depend on the
  // input and has to succeed.
  if (domcat_loadPtn(&pattern, test::BlobReader::read, &reader) != DOMCAT_OK)
    return 0;
  const primitives::HandleOwner<DOMCAT_PATTERN, domcat_releasePtn> patternOwner(pattern);

  DOMCAT_CONTEXT* context = nullptr;
  REQUIRE(domcat_createContext(&context) == DOMCAT_OK);
  const primitives::HandleOwner<DOMCAT_CONTEXT, domcat_destroyContext> contextOwner(context);

  // The host is passed with its length, and may be empty or hold NULs.
  const SIZED_STR host = {name.data(), static_cast<uint32_t>(name.size())};
  DOMCAT_RESULT result;
  if (domcat_classifyDomain(context, pattern, &host, &result) != DOMCAT_OK)
    return 0;
  // Whatever the tables say, a reported category must have a level from 1 to 3.
  for (uint32_t i = 0; i < result.count; ++i)
    REQUIRE(result.items[i].confidenceLevel >= 1 && result.items[i].confidenceLevel <= 3);
  return 0;
}
