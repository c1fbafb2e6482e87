/*
 * Counts tokens by letting the library's parsers cut a text and return the tokens one to a line,
 * which countLines adds up. European text goes through language detection, with data loaded from
 * the given folder; other text goes through the page scanner and then the segmenter. Each library
 * object has an owner, so a failed check releases what was made before it.
 */
#include "page_tokens.h"

#include <cstring>
#include <sstream>

#include "cs_htpars.h"
#include "cs_tknseg.h"
#include "icu_converter.h"
#include "ml_ldl.h"
#include "owners.h"

namespace example {
namespace {

// Adds to `counts`, so that several texts can be summed. A null text counts as having no lines.
void countLines(const char* text, Counts<std::string>& counts) {
  std::istringstream lines(text ? text : "");
  for (std::string line; std::getline(lines, line);)
    ++counts[line];
}

std::string scanBody(const std::string& text) {
  const std::string bytes = encode(text, "UTF-32LE");
  // The scanner takes whole code points and their number: three characters are 12 bytes and 3
  // units.
  std::vector<uint32_t> units(bytes.size() / sizeof(uint32_t));
  std::memcpy(units.data(), bytes.data(), bytes.size());

  CS_HTPARS scanner;
  CS_HTPARS_init(&scanner);
  const primitives::Owner<CS_HTPARS, CS_HTPARS_uninit> owner(&scanner);
  scanner.minWordLength = 1;  // Most Japanese words have two characters.
  check(CS_HTPARS_prepareSrc(&scanner, nullptr, units.data(), static_cast<int>(units.size())),
        CS_TEXT_OK, "scan a text");
  CS_HTPARS_scanSrc(&scanner);
  // The body is copied into the returned string before the owner uninitialises the scanner.
  const char* body = CS_HTPARS_getBody(&scanner);
  return body ? body : "";
}

}  // namespace

Counts<std::string> countDetectedWords(const fs::path& folder, const std::string& text) {
  LDL_DATA* data = nullptr;
  check(ml_LDL_loadDataFromFiles(folder.c_str(), &data), LDL_OK, "load the detection data");
  const primitives::HandleOwner<LDL_DATA, ml_LDL_releaseData> dataOwner(data);
  LDL_HANDLE* handle = nullptr;
  check(ml_LDL_create(&handle, convertWithIcu, nullptr), LDL_OK, "start language detection");
  const primitives::HandleOwner<LDL_HANDLE, ml_LDL_destroy> handleOwner(handle);

  Counts<std::string> counts;
  // Both passes add to the same counts, so a word in plain ASCII, with the same bytes in both
  // encodings, can be counted twice.
  for (const std::string& bytes : {text, encode(text, "windows-1252")}) {
    const LDL_OPTIONS plainText = {};
    LDL_RESULT result;
    check(ml_LDL_detect(data, bytes.data(), static_cast<int>(bytes.size()), handle, &plainText,
                        &result, /*wantKeywords=*/1),
          LDL_OK, "find the words of a text");
    countLines(ml_LDL_getParsedText(handle, nullptr), counts);
  }
  return counts;
}

Counts<std::string> countScannedWords(const std::string& text) {
  const std::string body = scanBody(text);

  CS_TKNSEG segmenter;
  CS_TKNSEG_init(&segmenter);
  const primitives::Owner<CS_TKNSEG, CS_TKNSEG_uninit> owner(&segmenter);
  const CS_TKNSEG_DATA wholeRuns = {};
  CS_TKNSEG_segmentText(&segmenter, &wholeRuns, body.data(), static_cast<uint32_t>(body.size()));

  Counts<std::string> counts;
  countLines(CS_TKNSEG_getResult(&segmenter), counts);
  return counts;
}

}  // namespace example
