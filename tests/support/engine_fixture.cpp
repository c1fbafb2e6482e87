/*
 * Wraps the engine's C interface for tests, from importing a pattern to reading a verdict. A
 * resource holds the pattern, an instance is built on the resource and a context on the instance,
 * each kept by an owner that destroys it. A request adds a URL and a page to the context, analyses
 * them, fetches the result and resets the context for the next one. EngineTest starts the engine
 * before any handle exists and shuts it down after the last is gone.
 */
#include "engine_fixture.h"

#include "icu_converter.h"
#include "test_files.h"

namespace test {
namespace {

int add(NAVR_CONTEXT_HANDLE* context, ANALYZE_INFO_ID id, std::string_view data) {
  uint32_t length = data.size();
  return NAVR_addAnalyzeInfo(context, id, data.data(), &length);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
  return out << testing::PrintToString(verdict.categories) << " score " << verdict.score
             << " level " << verdict.confidenceLevel;
}

// Only the first categoryCount entries are taken, so a count of 0 gives an empty list, which
// differs from the default unrated verdict.
Verdict verdictOf(const NAVR_RESULT_INFO& result) {
  return {std::vector<int>(result.categories, result.categories + result.categoryCount),
          result.score, result.confidenceLevel};
}

int importPattern(NAVR_RESOURCE_HANDLE* resource, const std::string& directory) {
  // The structure borrows the directory's characters, so `directory` must last until the call
  // returns.
  NAVR_PATTERN_IMPORT_INFO info = {directory.c_str(), directory.c_str(), ""};
  uint32_t size = sizeof info;
  return NAVR_manipulateResource(resource, NAVR_ACTION_IMPORT_PATTERN, &info, &size);
}

int addUrl(NAVR_CONTEXT_HANDLE* context, std::string_view url) {
  return add(context, ANALYZE_INFO_ID_URL_INFO, url);
}

int addPage(NAVR_CONTEXT_HANDLE* context, std::string_view page) {
  return add(context, ANALYZE_INFO_ID_PAGE_CONTENT_INFO, page);
}

// The result points at the caller's handle variable itself, hence the reference to a pointer: that
// variable must stay alive while the parameter is in use. The converter is static, so its address
// remains valid after the return.
NAVR_INSTANCE_PARAM instanceParam(NAVR_RESOURCE_HANDLE* const& resource) {
  static constexpr NAVR_ENCODING_CONV_INFO kConverter = {example::convertWithIcu, nullptr};
  return {&resource, 1, nullptr, &kConverter, nullptr};
}

ResourceOwner newResource() {
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  // A function that returns a value cannot use ASSERT_EQ, so a refusal is recorded and the test
  // goes on.
  EXPECT_EQ(NAVR_createResource(&resource, NAVR_RESOURCE_PATTERN), NAVR_OK);
  return ResourceOwner(resource);
}

ResourceOwner newResource(const Pattern& pattern) {
  const TempDir directory;
  writePattern(directory.path(), pattern);
  // The pattern must be imported before the return, when `directory` goes out of scope.
  ResourceOwner resource = newResource();
  EXPECT_EQ(importPattern(resource.get(), directory.path()), NAVR_OK);
  return resource;
}

InstanceOwner newInstance(const ResourceOwner& resource) {
  // instanceParam needs a variable whose address it can keep, and this one lasts through the
  // create call.
  NAVR_RESOURCE_HANDLE* const handle = resource.get();
  const NAVR_INSTANCE_PARAM param = instanceParam(handle);
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  EXPECT_EQ(NAVR_createInstance(&instance, &param, sizeof param), NAVR_OK);
  return InstanceOwner(instance);
}

ContextOwner newContext(const InstanceOwner& instance) {
  NAVR_CONTEXT_HANDLE* context = nullptr;
  EXPECT_EQ(NAVR_createContext(instance.get(), &context), NAVR_OK);
  return ContextOwner(context);
}

NAVR_RESULT_INFO resultOf(NAVR_CONTEXT_HANDLE* context) {
  // Zeroed first, so that a refused call gives an empty result and not stray memory.
  NAVR_RESULT_INFO result = {};
  uint32_t size = sizeof result;
  EXPECT_EQ(NAVR_getResult(context, NAVR_RESULT_ANALYZE, &result, &size), NAVR_OK);
  return result;
}

Verdict classify(NAVR_CONTEXT_HANDLE* context, std::string_view url, std::string_view page) {
  // An empty part counts as accepted without a call, so a request may consist of a URL alone.
  EXPECT_EQ(url.empty() ? NAVR_OK : addUrl(context, url), NAVR_OK);
  EXPECT_EQ(page.empty() ? NAVR_OK : addPage(context, page), NAVR_OK);
  EXPECT_EQ(NAVR_analyzeURL(context, nullptr), NAVR_OK);
  const NAVR_RESULT_INFO result = resultOf(context);
  EXPECT_EQ(NAVR_resetContext(context), NAVR_OK);
  return verdictOf(result);
}

EngineTest::EngineTest() {
  EXPECT_EQ(NAVR_initEng(log.callbacks(), nullptr), NAVR_OK);
}

EngineTest::~EngineTest() {
  // The handles are members and would otherwise be destroyed only after this body, when the engine
  // is already shut down.
  stop();
  EXPECT_EQ(NAVR_uninitEng(), NAVR_OK);
}

void EngineTest::start(const Pattern& pattern) {
  stop();
  resource = newResource(pattern);
  instance = newInstance(resource);
  context = newContext(instance);
  log.clear();
}

void EngineTest::stop() {
  // The order matters: the context uses the instance, and the instance must not outlive its
  // resource.
  context.reset();
  instance.reset();
  resource.reset();
}

}  // namespace test
