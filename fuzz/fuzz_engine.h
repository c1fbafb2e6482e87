// The engine as a host drives it, with every log record formatted.
#pragma once

#include <string>

#include "fuzz_input.h"
#include "icu_converter.h"
#include "navreng.h"
#include "owners.h"

namespace fuzz {

using Resource = primitives::Owner<NAVR_RESOURCE_HANDLE, NAVR_destroyResource>;
using Instance = primitives::Owner<NAVR_INSTANCE_HANDLE, NAVR_destroyInstance>;
using Context = primitives::Owner<NAVR_CONTEXT_HANDLE, NAVR_destroyContext>;

// Ties the engine's start and shutdown to a scope and ends the run if either fails. Declare it
// before the owners of resources, instances and contexts: statics are destroyed in reverse order,
// so the engine then goes last.
struct Engine {
  Engine() {
    // Each record must have its terminator exactly where its length says, and a sanitizer sees the
    // read if the buffer ends sooner.
    const auto write = [](int, const char*, const char*, int, const char*, int, const char* text,
                          int length) {
      REQUIRE(length >= 0 && text[length] == '\0');
      return 0;
    };
    const NAVR_LOG_CALLBACK_INFO log = {write, [](int) { return 1; }, 1};
    REQUIRE(NAVR_initEng(&log, nullptr) == NAVR_OK);
  }
  ~Engine() { REQUIRE(NAVR_uninitEng() == NAVR_OK); }
};

// Null if the engine refuses the pattern.
inline Resource import(const std::string& directory) {
  NAVR_RESOURCE_HANDLE* handle = nullptr;
  REQUIRE(NAVR_createResource(&handle, NAVR_RESOURCE_PATTERN) == NAVR_OK);
  // Owned before the import, so that the resource of a refused pattern is destroyed on return.
  Resource resource(handle);

  NAVR_PATTERN_IMPORT_INFO info = {directory.c_str(), "/tmp", ""};
  uint32_t size = sizeof info;
  const int rc = NAVR_manipulateResource(handle, NAVR_ACTION_IMPORT_PATTERN, &info, &size);
  return rc == NAVR_OK ? std::move(resource) : nullptr;
}

// Null if the engine refuses the pattern's options.
inline Instance newInstance(const Resource& resource) {
  // The parameters take an array of handles, and the address of this local serves as an array of
  // one.
  NAVR_RESOURCE_HANDLE* const handle = resource.get();
  const NAVR_ENCODING_CONV_INFO converter = {example::convertWithIcu, nullptr};
  const NAVR_INSTANCE_PARAM param = {&handle, 1, nullptr, &converter, nullptr};
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  if (NAVR_createInstance(&instance, &param, sizeof param) != NAVR_OK)
    return nullptr;

  // A slow machine is no finding, and a large buffer only costs time.
  const uint32_t timeout = 20'000;
  const uint32_t bufferSize = 64 << 10;
  NAVR_setInstanceOption(instance, NAVR_OPTION_ANALYZE_TIMEOUT, &timeout, sizeof timeout);
  NAVR_setInstanceOption(instance, NAVR_OPTION_CONTENT_BUFFER_SIZE, &bufferSize, sizeof bufferSize);
  return Instance(instance);
}

inline Context newContext(const Instance& instance) {
  NAVR_CONTEXT_HANDLE* context = nullptr;
  REQUIRE(NAVR_createContext(instance.get(), &context) == NAVR_OK);
  return Context(context);
}

// One request, whose result must be well formed. Its code, which outlives a request, is cleared.
inline NAVR_RESULT_INFO classify(const Context& context, std::string_view url,
                                 std::string_view page) {
  // The isolated copy lasts only until the call returns, so the engine can read it during the call
  // but not later.
  const auto add = [&](ANALYZE_INFO_ID id, std::string_view data) {
    uint32_t length = data.size();
    return NAVR_addAnalyzeInfo(context.get(), id, isolated(data).data(), &length) == NAVR_OK;
  };
  const bool hasUrl = add(ANALYZE_INFO_ID_URL_INFO, url);
  const bool hasPage = add(ANALYZE_INFO_ID_PAGE_CONTENT_INFO, page);
  // Both adds run before this test, so a refused URL still leaves the page to analyse. With
  // neither accepted, the answer is all zeros and nothing is analysed.
  if (!hasUrl && !hasPage)
    return {};

  NAVR_RESULT_INFO result;
  uint32_t size = sizeof result;
  REQUIRE(NAVR_analyzeURL(context.get(), nullptr) == NAVR_OK);
  REQUIRE(NAVR_getResult(context.get(), NAVR_RESULT_ANALYZE, &result, &size) == NAVR_OK);
  // Comes after the result is read, and readies a context that serves many inputs for the next
  // one.
  REQUIRE(NAVR_resetContext(context.get()) == NAVR_OK);

  REQUIRE(result.categoryCount >= 1 && result.categoryCount <= NAVR_MAX_CATEGORIES);
  for (uint32_t i = 0; i < result.categoryCount; ++i)
    REQUIRE(result.categories[i] < NAVR_CATEGORY_COUNT);
  REQUIRE(result.confidenceLevel <= 3);
  // The request fuzzer compares whole results byte by byte, so a code left from an earlier request
  // would make a used context differ from a new one.
  result.resultCode = 0;
  return result;
}

}  // namespace fuzz
