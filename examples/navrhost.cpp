// An example host: classifies URLs and pages through navreng.h and the shared library alone.

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "icu_converter.h"
#include "navreng.h"

namespace {

constexpr char kUsage[] = R"(usage: navrhost [--patterns DIR] [--verbose] [URL [PAGE_FILE]]

Classifies a URL, with its page if a file is given. Without a URL, reads such requests from
standard input, one to a line: a URL, optionally followed by a tab and a page file.

  --patterns DIR  use the newest pattern file in DIR instead of the sample pattern
  --verbose       show the engine's log on standard error

Each answer is one line of tab-separated fields:
  1  the URL
  2  up to four category codes, joined by commas; 90 when the request is unrated
  3  their descriptions, joined by "; "
  4  the score: 81 no threat, 71 unrated, 65 suspicious, 49 dangerous
  5  the confidence level: 1 low to 3 high, 0 when unrated

A request that fails is reported on standard error; the others still run, and the exit status is 1.
)";
constexpr int kExitUsage = 2;

// The log callbacks carry no user data.
bool verbose = false;
std::string reasons;  // What the engine has complained of since the last call that succeeded.

int wantsRecord(int level) {
  return verbose || level <= NAVR_LEVEL_ERROR;
}

int writeRecord(int level, const char* function, const char* /*file*/, int /*line*/,
                const char* device, int /*unused*/, const char* text, int /*length*/) {
  if (verbose)
    std::cerr << device << " [" << level << "] " << function << ": " << text << '\n';
  else
    reasons.append("\n  ").append(text);
  return 0;
}

void check(int rc, const std::string& what) {
  if (rc != NAVR_OK)
    throw std::runtime_error("cannot " + what + " (" + std::to_string(rc) + ")" + reasons);
  reasons.clear();
}

template <class Handle>
using Owner = std::unique_ptr<Handle, int (*)(Handle*)>;

struct Engine {
  Engine() {
    const NAVR_LOG_CALLBACK_INFO log = {writeRecord, wantsRecord, /*enabled=*/1};
    check(NAVR_initEng(&log, nullptr), "start the engine");
  }
  ~Engine() { NAVR_uninitEng(); }
};

Owner<NAVR_RESOURCE_HANDLE> importPattern(const std::string& directory) {
  NAVR_RESOURCE_HANDLE* resource = nullptr;
  check(NAVR_createResource(&resource, NAVR_RESOURCE_PATTERN), "create a resource");
  Owner<NAVR_RESOURCE_HANDLE> owner(resource, NAVR_destroyResource);

  const std::string workingDirectory = std::filesystem::temp_directory_path();
  NAVR_PATTERN_IMPORT_INFO info = {directory.c_str(), workingDirectory.c_str(), ""};
  uint32_t size = sizeof info;
  check(NAVR_manipulateResource(resource, NAVR_ACTION_IMPORT_PATTERN, &info, &size),
        "import a pattern from " + directory);
  return owner;
}

Owner<NAVR_INSTANCE_HANDLE> createInstance(NAVR_RESOURCE_HANDLE* pattern) {
  const NAVR_ENCODING_CONV_INFO converter = {example::convertWithIcu, nullptr};
  const NAVR_INSTANCE_PARAM param = {&pattern, 1, nullptr, &converter, nullptr};
  NAVR_INSTANCE_HANDLE* instance = nullptr;
  check(NAVR_createInstance(&instance, &param, sizeof param), "create an instance");
  return {instance, NAVR_destroyInstance};
}

Owner<NAVR_CONTEXT_HANDLE> createContext(NAVR_INSTANCE_HANDLE* instance) {
  NAVR_CONTEXT_HANDLE* context = nullptr;
  check(NAVR_createContext(instance, &context), "create a context");
  return {context, NAVR_destroyContext};
}

// Hands the page over in pieces, as a proxy would, until the engine has as much as it wants.
void addPage(NAVR_CONTEXT_HANDLE* context, const std::string& path) {
  const Owner<FILE> file(fopen(path.c_str(), "rb"), fclose);
  char piece[16 * 1024];
  while (uint32_t length = file ? fread(piece, 1, sizeof piece, file.get()) : 0) {
    const int rc = NAVR_addAnalyzeInfo(context, ANALYZE_INFO_ID_PAGE_CONTENT_INFO, piece, &length);
    if (rc == NAVR_E_CONTENT_FULL)
      return;
    check(rc, "add the page");
  }
  if (!file || ferror(file.get()))
    throw std::runtime_error("cannot read " + path + ": " + strerror(errno));
}

NAVR_RESULT_INFO classify(NAVR_CONTEXT_HANDLE* context, const std::string& url,
                          const std::string& pagePath) {
  check(NAVR_resetContext(context), "reset the context");
  auto length = static_cast<uint32_t>(url.size());
  check(NAVR_addAnalyzeInfo(context, ANALYZE_INFO_ID_URL_INFO, url.data(), &length), "add the URL");
  if (!pagePath.empty())
    addPage(context, pagePath);
  check(NAVR_analyzeURL(context, nullptr), "analyse the request");

  NAVR_RESULT_INFO result;
  uint32_t size = sizeof result;
  check(NAVR_getResult(context, NAVR_RESULT_ANALYZE, &result, &size), "get the result");
  return result;
}

void print(const std::string& url, const NAVR_RESULT_INFO& result) {
  std::string codes;
  std::string descriptions;
  for (uint32_t i = 0; i < result.categoryCount; ++i) {
    codes.append(i ? "," : "").append(std::to_string(result.categories[i]));
    descriptions.append(i ? "; " : "").append(aCategoryTable[result.categories[i]].description);
  }
  std::cout << url << '\t' << codes << '\t' << descriptions << '\t' << result.score << '\t'
            << result.confidenceLevel << '\n';
}

bool answer(NAVR_CONTEXT_HANDLE* context, const std::string& url, const std::string& pagePath) {
  try {
    print(url, classify(context, url, pagePath));
    return true;
  } catch (const std::runtime_error& error) {
    std::cerr << "navrhost: " << url << ": " << error.what() << '\n';
    return false;
  }
}

bool answerStandardInput(NAVR_CONTEXT_HANDLE* context) {
  bool allAnswered = true;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.ends_with('\r'))
      line.pop_back();
    const size_t tab = line.find('\t');
    if (!line.empty())
      allAnswered &=
          answer(context, line.substr(0, tab), tab == line.npos ? "" : line.substr(tab + 1));
  }
  return allAnswered;
}

}  // namespace

int main(int argc, char** argv) try {
  constexpr option kOptions[] = {{"patterns", required_argument, nullptr, 'p'},
                                 {"verbose", no_argument, nullptr, 'v'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {}};
  std::string patterns = SAMPLE_PATTERN_DIRECTORY;
  for (int letter; (letter = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    if (letter == 'p') {
      patterns = optarg;
    } else if (letter == 'v') {
      verbose = true;
    } else {
      (letter == 'h' ? std::cout : std::cerr) << kUsage;
      return letter == 'h' ? EXIT_SUCCESS : kExitUsage;
    }
  }
  const int operands = argc - optind;
  if (operands > 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }

  const Engine engine;
  const auto pattern = importPattern(patterns);
  const auto instance = createInstance(pattern.get());
  const auto context = createContext(instance.get());

  const bool allAnswered =
      operands == 0 ? answerStandardInput(context.get())
                    : answer(context.get(), argv[optind], operands == 2 ? argv[optind + 1] : "");
  if (!std::cout.flush())
    throw std::runtime_error("cannot write the answers");
  return allAnswered ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  std::cerr << "navrhost: " << error.what() << '\n';
  return EXIT_FAILURE;
}
