#include "QvLog.h"
#include "fuzz_input.h"

// Until it is configured, the support library's log formats every record, which is most of a run.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  REQUIRE(std::freopen("/dev/null", "w", stdout));
  QvLog::setConfig(nullptr, nullptr);
  return 0;
}
