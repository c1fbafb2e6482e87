/*
 * Loads the library, runs the sample requests through a complete engine and unloads it, many times
 * over. Functions are looked up by name in the loaded copy for each call. Afterwards the heap and
 * the number of open files must be back where they were after the first rounds.
 */
#include <dlfcn.h>

#include <filesystem>
#include <thread>

#include "sample_fixture.h"

using namespace test;

// Calls the loaded library's function, not the copy that is linked into this program.
#define CALL(function, ...) \
  ASSERT_EQ(reinterpret_cast<decltype(&function)>(dlsym(library, #function))(__VA_ARGS__), NAVR_OK)

namespace {

// CALL needs a variable named `library` in scope and a function that returns void, since a failed
// assertion returns from it.
void answer(void* library, NAVR_CONTEXT_HANDLE* context, const SampleRequest& request) {
  uint32_t size = request.url.size();
  CALL(NAVR_addAnalyzeInfo, context, ANALYZE_INFO_ID_URL_INFO, request.url.data(), &size);
  if (size = request.page.size(); size > 0) {
    CALL(NAVR_addAnalyzeInfo, context, ANALYZE_INFO_ID_PAGE_CONTENT_INFO, request.page.data(),
         &size);
  }
  CALL(NAVR_analyzeURL, context, nullptr);
  NAVR_RESULT_INFO result;
  // `size` still holds the length of the page, so it must be set to the size of the structure
  // before this call.
  size = sizeof result;
  CALL(NAVR_getResult, context, NAVR_RESULT_ANALYZE, &result, &size);
  EXPECT_EQ(result.categories[0], request.category) << request.name;
  CALL(NAVR_resetContext, context);
}

void run(void* library) {
  const NAVR_LOG_CALLBACK_INFO log = {[](auto...) { return 0; }, [](int) { return 1; }, 1};
  NAVR_PATTERN_IMPORT_INFO import = {SAMPLE_PATTERNS, SAMPLE_PATTERNS, ""};
  uint32_t size = sizeof import;
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  // The handle is still null here. The parameter keeps the address of `resource`, so it sees the
  // handle that NAVR_createResource stores there later.
  const NAVR_INSTANCE_PARAM param = instanceParam(resource);
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  NAVR_CONTEXT_HANDLE* context = nullptr;

  CALL(NAVR_initEng, &log, nullptr);
  CALL(NAVR_createResource, &resource, NAVR_RESOURCE_PATTERN);
  CALL(NAVR_manipulateResource, resource, NAVR_ACTION_IMPORT_PATTERN, &import, &size);
  CALL(NAVR_createInstance, &instance, &param, sizeof param);
  CALL(NAVR_createContext, instance, &context);
  for (const SampleRequest& request : sampleRequests())
    answer(library, context, request);
  // Handles are destroyed in the reverse of their creation, because a context depends on its
  // instance and an instance on its resource.
  CALL(NAVR_destroyContext, context);
  CALL(NAVR_destroyInstance, instance);
  CALL(NAVR_destroyResource, resource);
  CALL(NAVR_uninitEng);
}

// The thread outlives the library, as a host's does. Its end hands back what the allocator keeps.
void loadRunAndUnload(int times) {
  std::jthread([times] {
    for (int i = 0; i < times; ++i) {
      void* library = dlopen(LIBRARY, RTLD_NOW);
      ASSERT_NE(library, nullptr) << dlerror();
      run(library);
      ASSERT_EQ(dlclose(library), 0);
      // With RTLD_NOLOAD, dlopen gives a handle only if the library is already resident, so null
      // proves that dlclose really removed it.
      ASSERT_EQ(dlopen(LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "it is still loaded";
    }
  }).join();
}

// The iterator's own descriptor is counted too, but equally each time, so the counts can be
// compared.
ptrdiff_t openFiles() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

TEST(Unloading, LeavesNothingBehind) {
  // Two rounds first keep what is allocated only once out of the baseline. The limit below is then
  // 16 bytes a load, or 320 for 20 loads.
  loadRunAndUnload(2);
  const ptrdiff_t files = openFiles();
  const size_t heap = heapInUse();

  const int times = isSanitized() ? 4 : 20;
  loadRunAndUnload(times);
  EXPECT_LT(heapInUse(), heap + 16 * times);
  EXPECT_EQ(openFiles(), files);
}

}  // namespace
