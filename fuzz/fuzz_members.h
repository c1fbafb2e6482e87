// A classifier's files as the input of a fuzzer.
#pragma once

#include <map>
#include <string>

#include "fuzz_input.h"

namespace fuzz {

using Files = std::map<std::string, std::string>;

// Each piece of the input is a name, a line feed and the content, and "\n==>" stands between
// pieces. It replaces the file of that name, so that a short input can damage one file of a set
// that otherwise loads.
inline Files overlay(Files files, Input input) {
  while (!input.rest().empty()) {
    const std::string name(input.takeUntil("\n"));
    files[name] = input.takeUntil("\n==>");
  }
  return files;
}

}  // namespace fuzz
