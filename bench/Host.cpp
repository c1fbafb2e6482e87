/*
 * Wraps the engine's C functions so that handles are owned and failing codes become exceptions.
 * Control runs from importPattern through createInstance and createContext to classify, each
 * building on the handle that the step before returned. classify leaves its context reset, so one
 * context can serve request after request. The converter given to each instance also adds up its
 * own running time, which converterTime reports.
 */
#include "Host.h"

#include "icu_converter.h"

namespace bench {
namespace {

// Only grows, so a caller takes the difference of two readings. Being per thread, it needs no lock
// and keeps the conversions of one thread out of another's share.
thread_local Seconds timeInConverter;

// Builds no message unless it is needed, since requests are timed with it.
void require(int rc, const char* what) {
  if (rc != NAVR_OK)
    example::check(rc, NAVR_OK, what);
}

// Hands arguments and return code through unchanged, so the timing does not alter what the engine
// gets.
int convertAndTime(const char* sourceCharset, const char* targetCharset, const char* input,
                   uint32_t inputLength, char* output, uint32_t* outputLength, void* userData) {
  const auto start = std::chrono::steady_clock::now();
  const int rc = example::convertWithIcu(sourceCharset, targetCharset, input, inputLength, output,
                                         outputLength, userData);
  timeInConverter += std::chrono::steady_clock::now() - start;
  return rc;
}

void add(const Context& context, ANALYZE_INFO_ID info, const std::string& data) {
  auto length = static_cast<uint32_t>(data.size());
  require(NAVR_addAnalyzeInfo(context.get(), info, data.data(), &length), "add to a request");
  // The length goes in as what is offered and comes back as what was taken. A shorter count is
  // raised as an error even though the call returned NAVR_OK, or a truncated page would be timed
  // as a whole one.
  if (length != data.size())
    require(NAVR_E_CONTENT_FULL, "add a whole page");
}

}  // namespace

Engine::Engine() {
  const NAVR_LOG_CALLBACK_INFO noLog = {};
  require(NAVR_initEng(&noLog, nullptr), "start the engine");
}

Pattern importPattern(const Workload& workload) {
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  require(NAVR_createResource(&resource, NAVR_RESOURCE_PATTERN), "create a resource");
  // Owned before the import, so that the resource is destroyed when the import throws.
  Pattern pattern(resource);

  NAVR_PATTERN_IMPORT_INFO info = {workload.folder.c_str(), workload.folder.c_str(), ""};
  uint32_t size = sizeof info;
  require(NAVR_manipulateResource(resource, NAVR_ACTION_IMPORT_PATTERN, &info, &size),
          "import the pattern");
  return pattern;
}

Instance createInstance(const Pattern& pattern) {
  NAVR_RESOURCE_HANDLE* const resource = pattern.get();
  const NAVR_ENCODING_CONV_INFO converter = {convertAndTime, nullptr};
  const NAVR_INSTANCE_PARAM param = {&resource, 1, nullptr, &converter, nullptr};
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  require(NAVR_createInstance(&instance, &param, sizeof param), "create an instance");
  return Instance(instance);
}

void setOption(const Instance& instance, NAVR_OPTION_ID option, uint32_t value) {
  require(NAVR_setInstanceOption(instance.get(), option, &value, sizeof value), "set an option");
}

Context createContext(const Instance& instance) {
  NAVR_CONTEXT_HANDLE* context = nullptr;
  require(NAVR_createContext(instance.get(), &context), "create a context");
  return Context(context);
}

NAVR_RESULT_INFO classify(const Context& context, const Request& request) {
  add(context, ANALYZE_INFO_ID_URL_INFO, request.url);
  // Without a page the request is judged by its URL alone.
  if (!request.page.empty())
    add(context, ANALYZE_INFO_ID_PAGE_CONTENT_INFO, request.page);
  require(NAVR_analyzeURL(context.get(), nullptr), "analyse a request");

  NAVR_RESULT_INFO result;
  uint32_t size = sizeof result;
  require(NAVR_getResult(context.get(), NAVR_RESULT_ANALYZE, &result, &size), "get a result");
  // The result has to be fetched before this, and the next request must not find this one's data.
  // A step that throws leaves the context without the reset.
  require(NAVR_resetContext(context.get()), "reset a context");
  return result;
}

Seconds converterTime() {
  return timeInConverter;
}

}  // namespace bench
