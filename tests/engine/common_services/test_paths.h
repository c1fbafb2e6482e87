// Path objects for the tests of the common services.
#pragma once

#include <string>

#include "cs_path.h"

namespace test {

inline cs::PathOwner pathOf(const std::string& text) {
  CS_PATH* path = nullptr;
  cs_createPathEx(nullptr, text.c_str(), CS_PATH_NATIVE, &path);
  return cs::PathOwner(path);
}

}  // namespace test
