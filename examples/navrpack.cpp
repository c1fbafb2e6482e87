// Packs a folder of options and classifier files into a pattern file.

#include <cstdlib>
#include <exception>
#include <iostream>

#include "number_text.h"
#include "pattern_packer.h"

namespace {

constexpr char kUsage[] = R"(usage: navrpack SOURCE_DIR VERSION OUT_DIR

Writes the pattern file of this VERSION (1 to 999999) into OUT_DIR and prints its path.
SOURCE_DIR holds any of these:

  options    lines of a name and a number: scan-mode, page-buffer-size, analyze-timeout
  krvncat/   the page classifier's files, with those of language detection
  domcat/    the domain categoriser's files
)";
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) try {
  const auto version = primitives::parseInt32(argc == 4 ? argv[2] : "");
  if (argc != 4 || !version.isAllOf(argv[2])) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  std::cout << example::packPattern(argv[1], version.value, argv[3]).string() << '\n';
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "navrpack: " << error.what() << '\n';
  return EXIT_FAILURE;
}
