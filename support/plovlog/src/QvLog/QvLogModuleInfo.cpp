#include "QvLogModuleInfo.h"

#include <map>

#include "PLOVLock.h"
#include "c_text.h"

namespace {

struct Modules {
  std::map<std::string, std::string, std::less<>> map_module;
  PLOVRWLock map_module_lock;
};

// Never destroyed, so that static objects can register and log at any time.
Modules& modules() {
  static auto* instance = new Modules;
  return *instance;
}

}  // namespace

QvLogModuleInfo::QvLogModuleInfo(const char* module, const char* sourcePath) {
  if (!primitives::hasText(module) || !primitives::hasText(sourcePath))
    return;

  const PLOVWLock guard(modules().map_module_lock);
  modules().map_module[sourcePath] = module;
}

std::string QvLogModuleInfo::moduleOf(const char* sourcePath) {
  const PLOVRLock guard(modules().map_module_lock);
  const auto entry = modules().map_module.find(sourcePath);
  return entry == modules().map_module.end() ? "" : entry->second;
}
