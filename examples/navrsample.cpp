// Derives the sample pattern's source folder, which navrpack then packs, from the sample's texts.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>

#include "detection_data.h"
#include "domain_tables.h"
#include "page_models.h"
#include "producer_files.h"

namespace {

using namespace example;

constexpr std::pair<int, const char*> kCategories[] = {
    {11, "gambling"}, {46, "news"}, {58, "shopping"}, {65, "sports"}, {75, "phishing"}};

constexpr size_t kFeaturesPerGroup = 1500;
constexpr size_t kNGramsPerLanguage = 3000;
constexpr size_t kHostNGramWidth = 6;  // NGramParam in domcat.conf.

// The texts write "goal{,s}" for "goal goals", as a shell would.
std::string expandEndings(const std::string& text) {
  std::string expanded;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const size_t brace = word.find('{');
    if (brace == word.npos) {
      expanded.append(word) += ' ';
      continue;
    }
    std::istringstream endings(word.substr(brace + 1, word.size() - brace - 2) + ',');
    for (std::string ending; std::getline(endings, ending, ',');)
      expanded.append(word, 0, brace).append(ending) += ' ';
  }
  return expanded;
}

Corpus readCorpus(const fs::path& folder) {
  Corpus corpus = {{kNoCategory, readFile(folder / "general.txt")}};
  for (const auto& [code, name] : kCategories) {
    if (const fs::path file = (folder / name) += ".txt"; fs::exists(file))
      corpus[code] = expandEndings(readFile(file));
  }
  return corpus;
}

void derive(const fs::path& sample, const fs::path& out) {
  const fs::path pages = sample / "pages";
  const std::vector<Language> languages = {
      {"english", LanguageGroup::kEuropean, readCorpus(pages / "english")},
      {"german", LanguageGroup::kEuropean, readCorpus(pages / "german")},
      {"russian", LanguageGroup::kRussian, readCorpus(pages / "russian")},
      {"japanese", LanguageGroup::kJapanese, readCorpus(pages / "japanese")},
  };

  fs::copy(sample / "settings", out, fs::copy_options::recursive);
  writeCharsetData(out / "krvncat", languages, kFeaturesPerGroup);
  writeWordData(out / "krvncat", languages, kNGramsPerLanguage);
  for (const Language& language : languages)
    writePageModel(out / "krvncat", language, trainPageModel(out / "krvncat", language));
  trainDomainTables(out / "domcat", readCorpus(sample / "hosts"), kHostNGramWidth);
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3)
    throw std::invalid_argument("usage: navrsample SAMPLE_DIR SOURCE_DIR");
  derive(argv[1], argv[2]);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "navrsample: " << error.what() << '\n';
  return EXIT_FAILURE;
}
