#pragma once

#include <string>

// Constructing one, also before main, has the records of exactly that source path show `module`.
class QvLogModuleInfo {
 public:
  QvLogModuleInfo(const char* module, const char* sourcePath);

  // Empty when none is registered.
  static std::string moduleOf(const char* sourcePath);
};
