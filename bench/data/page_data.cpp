#include "page_data.h"

#include <future>

#include "detection_data.h"
#include "icu_converter.h"
#include "page_models.h"

namespace bench {
namespace {

using namespace example;

constexpr size_t kFeaturesPerGroup = 1500;
constexpr size_t kNGramsPerLanguage = 3000;
constexpr size_t kFeaturesPerToken = 2;  // In the text, and among the keywords.
constexpr double kWeightNoise = 0.02;

constexpr char kDetectionSettings[] =
    "use_arabic=1\nuse_hebrew=1\nuse_greek=1\nuse_thai=1\nuse_russian=1\nuse_korean=1\n"
    "use_chinese_simp=1\n";

// The pages are dealt out to the categories, so each has one that it should be found to be in.
Language languageOf(const Translation& translation, const Scale& scale) {
  Language language = {translation.language, translation.group, {{kNoCategory, translation.names}}};
  for (size_t i = 0; i < scale.categories; ++i)
    language.texts[scale.categoryCode(i)] = "\n";
  for (size_t i = 0; i < translation.pages.size(); ++i)
    language.texts[scale.categoryCode(i)] += translation.pages[i].text;
  return language;
}

// Drops words at random or makes up compounds, and leaves no weight 0, as training would not.
void bringToScale(PageModel& model, const Scale& scale) {
  std::vector<std::string> words;
  for (const auto& [word, evidence] : model.evidence)
    words.push_back(word);

  Chance chance(words.size());
  const size_t tokens = scale.modelFeatures / kFeaturesPerToken;
  while (model.evidence.size() > tokens)
    model.evidence.erase(chance.pick(words));
  while (model.evidence.size() < tokens) {
    const std::string& first = chance.pick(words);
    model.evidence.try_emplace(first + chance.pick(words), scale.categories);
  }

  for (auto& [word, evidence] : model.evidence) {
    for (double& weight : evidence)
      weight += kWeightNoise * chance.noise();
  }
}

void writeModel(const fs::path& folder, const Language& language, const Scale& scale) {
  PageModel model = trainPageModel(folder, language);
  bringToScale(model, scale);
  model.cutsNGrams = language.group == LanguageGroup::kChineseTraditional;
  writePageModel(folder, language, model);
}

std::string inCharset(std::string html, const char* charset) {
  constexpr std::string_view kStated = "charset=UTF-8";
  html.replace(html.find(kStated), kStated.size(), std::string("charset=") + charset);
  return encode(html, charset);
}

}  // namespace

void writePageClassifier(const fs::path& folder, const std::vector<Translation>& handbook,
                         const Scale& scale) {
  std::vector<Language> languages;
  std::string settings = "SupportedPageExt .html\n";
  for (const Translation& translation : handbook) {
    languages.push_back(languageOf(translation, scale));
    settings += "LangUncert " + translation.language + ",1\n";
  }

  fs::create_directories(folder);
  writeFile(folder / "krvncat.conf", settings);
  writeFile(folder / "langClass.cfg", kDetectionSettings);
  writeCharsetData(folder, languages, kFeaturesPerGroup);
  writeWordData(folder, languages, kNGramsPerLanguage);

  std::vector<std::future<void>> models;
  models.reserve(languages.size());
  for (const Language& language : languages)
    models.push_back(std::async(std::launch::async, [&] { writeModel(folder, language, scale); }));
  for (std::future<void>& model : models)
    model.get();
}

void writePages(const fs::path& folder, const std::vector<Translation>& handbook) {
  for (const Translation& translation : handbook) {
    if (!translation.legacyCharset)
      continue;
    fs::create_directories(folder / translation.language);
    bool isLegacy = false;
    for (const HandbookPage& page : translation.pages) {
      writeFile(folder / translation.language / page.name,
                isLegacy ? inCharset(page.html, translation.legacyCharset) : page.html);
      isLegacy = !isLegacy;
    }
  }
}

}  // namespace bench
