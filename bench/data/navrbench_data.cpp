// Makes the benchmark's pattern file, its pages and its URLs, the same every time.

#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

#include "host_data.h"
#include "page_data.h"
#include "pattern_packer.h"

namespace {

using namespace bench;
using namespace example;

constexpr Scale kFull = {.categories = 48,
                         .modelFeatures = 40'000,
                         .domainFeatures = 10'000,
                         .pagesPerLanguage = 64,
                         .urls = 50'000};
constexpr Scale kSmall = {.categories = 6,
                          .modelFeatures = 4'000,
                          .domainFeatures = 1'000,
                          .pagesPerLanguage = 4,
                          .urls = 500};

void makeData(const Scale& scale, const fs::path& handbookFolder, const fs::path& out) {
  const std::vector<Translation> handbook = readHandbook(handbookFolder, scale.pagesPerLanguage);
  writePages(out / "pages", handbook);
  writeUrls(out / "urls", handbook, scale);

  const ScratchFolder source(out);
  writePageClassifier(source.path() / "krvncat", handbook, scale);
  writeDomainCategoriser(source.path() / "domcat", handbook, scale);
  packPattern(source.path(), 1, out);
}

}  // namespace

int main(int argc, char** argv) try {
  const std::map<std::string, Scale> scales = {{"full", kFull}, {"small", kSmall}};
  if (argc != 4 || !scales.contains(argv[1]))
    throw std::invalid_argument("usage: navrbench_data full|small HANDBOOK_DIR OUT_DIR");
  makeData(scales.at(argv[1]), argv[2], argv[3]);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "navrbench_data: " << error.what() << '\n';
  return EXIT_FAILURE;
}
