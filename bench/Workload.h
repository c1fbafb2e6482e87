// The benchmark's inputs, as navrbench_data left them.
#pragma once

#include <string>
#include <vector>

#include "producer_files.h"

namespace bench {

struct Request {
  std::string url;
  std::string page = {};      // Empty when there is only the URL.
  std::string language = {};  // That the page is really in.
};

struct Workload {
  explicit Workload(const example::fs::path& folder);

  // The plain data of one of the pattern file's sections.
  std::string readSection(std::string_view name) const;

  example::fs::path folder;
  std::vector<Request> pages;  // The languages are mixed.
  std::vector<Request> urls;
};

inline constexpr const char* kSectionNames[] = {"krvncat", "domcat"};

}  // namespace bench
