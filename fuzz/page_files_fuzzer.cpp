// The files of the page classifier and of language detection, and pages classified with them.
// Input: files as for fuzz::overlay, the models without their digests.
#include "fuzz_members.h"
#include "icu_converter.h"
#include "krvncat.h"
#include "test_detection_data.h"
#include "test_model.h"

namespace {

// The base that each input overlays: detection files, a configuration, one model under two
// language names, and a dictionary. An empty input replaces none of them.
fuzz::Files soundFiles() {
  const test::Members detection = test::detectionFiles();
  fuzz::Files files(detection.begin(), detection.end());
  files["krvncat.conf"] =
      "LangUncert english,0.1\nLangUncert japanese,0.1\nSupportedPageExt .htm\n";

  test::Model model = {{"HTM_weather", "HTM_天気", "KEY_town"},
                       {{46, {0, -9000, -9000, -100}}, {65, {0, -8999, -8999, -100}}}};
  files["english.krvn"] = files["japanese.krvn"] = model.content();
  files["japanese.dict"] = "天気\n学校\n";
  return files;
}

// The context is made on the first call and serves all later ones, so it outlives each pattern,
// which is released at the end of its input.
void classify(const KRVNCAT_PATTERN* pattern, const std::string& text) {
  static KRVNCAT_CONTEXT* context = nullptr;
  if (!context)
    REQUIRE(krvncat_createContext(&context, example::convertWithIcu, nullptr) == KRVNCAT_OK);

  const KRVNCAT_PAGE_INFO page = {nullptr, 0, text.data(), static_cast<uint32_t>(text.size())};
  KRVNCAT_RESULT result;
  if (krvncat_classifyPage(context, pattern, &page, &result) == KRVNCAT_OK)
    REQUIRE(result.count >= 1 && result.count <= kKrvncatMaxItems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Files sound = soundFiles();
  fuzz::Files files = fuzz::overlay(sound, {data, size});
  // Runs after the overlay, so that a damaged model too carries a digest made for its content.
  for (auto& [name, content] : files) {
    if (name.ends_with(".krvn"))
      content = test::Model::withDigest(content);
  }

  test::BlobReader reader(test::packFileSet(files));
  KRVNCAT_PATTERN* pattern = nullptr;
  if (krvncat_loadPtn(&pattern, test::BlobReader::read, &reader) != KRVNCAT_OK)
    return 0;
  // Taken only after a successful load, and releases the pattern when the run returns.
  const primitives::HandleOwner<KRVNCAT_PATTERN, krvncat_releasePtn> owner(pattern);

  krvncat_checkFileType(pattern, ".htm", 4);
  classify(pattern, std::string("<meta name=keywords content=town>") + test::kEnglish.utf8);
  classify(pattern, test::kJapanese.utf8);
  // Without a piece named page, the lookup adds an empty entry and an empty page is classified.
  // The set was packed before, so that entry is not in it.
  classify(pattern, files["page"]);
  return 0;
}
