/*
 * Loads the requests from a folder at construction: each line of its urls file becomes a request
 * without a page, and each file below pages one whose language is the name of its directory. The
 * pattern file is opened only when readSection is called, anew each time.
 */
#include "Workload.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "navr_pattern.h"

namespace bench {

using namespace example;

Workload::Workload(const fs::path& folder) : folder(folder) {
  std::istringstream lines(readFile(folder / "urls"));
  for (std::string url; std::getline(lines, url);)
    urls.push_back({url});

  for (const fs::path& file : fs::recursive_directory_iterator(folder / "pages")) {
    if (!fs::is_regular_file(file))
      continue;
    pages.push_back({"https://handbook.example.org/stable/" + file.filename().string(),
                     readFile(file), file.parent_path().filename()});
  }
  // Directory iteration has no fixed order, so sorting makes each run alike. Files of the same
  // name in several languages share a URL and land side by side, with the language breaking the
  // tie.
  std::sort(pages.begin(), pages.end(), [](const Request& a, const Request& b) {
    return std::tie(a.url, a.language) < std::tie(b.url, b.language);
  });
}

std::string Workload::readSection(std::string_view name) const {
  NAVR_PTN_FILE* file = nullptr;
  check(navr_openPtnFile(&file, (folder / "nvpf01000001.ptn").c_str(), NAVR_PTN_MODE_READ, nullptr),
        NAVR_PTN_OK, "open the pattern file");
  const PtnFileOwner owner(file);

  NAVR_PTN_FILE_SECTION_INFO info = {};
  // The zeroed info matches no section's name, so the search begins by reading section 1. Copying
  // the fixed-width field into a string ends it with a null even if the name fills it. For an
  // unknown name the loop stops only when check fails on a section number past the last.
  for (uint32_t section = 1; name != std::string(info.name, sizeof info.name).c_str(); ++section)
    check(navr_seekToPtnSection(file, section, &info), NAVR_PTN_OK, "find a section");

  std::string data(info.dataSize, '\0');
  uint32_t count = 0;
  check(navr_readPtnSection(file, data.data(), info.dataSize, &count), NAVR_PTN_OK,
        "read a section");
  return data;
}

}  // namespace bench
