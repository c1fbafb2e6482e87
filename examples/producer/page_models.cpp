/*
 * Turns word counts into the weights of a linear page model and has the library build the model
 * from them. trainPageModel counts the words of each category's text, makes shares of the counts,
 * and then overrides the words of the general text. writePageModel puts a vocabulary, scores and a
 * category list into a scratch folder, from which CS_KORVAN_loadRawModel builds the model that is
 * then dumped into the target folder. Vocabulary and scores are joined by feature numbers alone,
 * which follow the order of `evidence`.
 */
#include "page_models.h"

#include <cmath>
#include <numeric>

#include "cs_korvan.h"
#include "cs_tknseg.h"
#include "owners.h"
#include "page_tokens.h"

namespace example {
namespace {

constexpr double kGeneralWordEvidence = -0.04;

// A model subtracts its weights, and holds them with four decimal places.
constexpr double kWeightPerEvidence = -10'000;

// In CJK characters; a voiced katakana counts as two.
constexpr int kShortestWord = 2;
constexpr int kLongestWord = 16;
constexpr int kLongestNGram = 4;

// A token is one feature in a page's text and another among its META keywords.
constexpr const char* kTags[] = {"HTM_", "KEY_"};

Counts<std::string> countWords(const fs::path& folder, const Language& language, int category) {
  const std::string& text = language.texts.at(category);
  return language.group == LanguageGroup::kEuropean ? countDetectedWords(folder, text)
                                                    : countScannedWords(text);
}

// Numbers run on from 1, two to a token: the first token has 1 with HTM_ and 2 with KEY_, the
// second 3 and 4. scoresOf must number in the same way, or weights go to the wrong tokens.
std::string vocabularyOf(const PageModel& model) {
  std::string lines;
  int number = 0;
  for (const auto& [token, evidence] : model.evidence) {
    for (const char* tag : kTags)
      lines.append(tag).append(token).append("\t").append(std::to_string(++number)) += '\n';
  }
  return lines;
}

std::string scoresOf(const PageModel& model, size_t column) {
  std::string lines = "feature\tweight\nmodel->b\t0\n";
  int number = 0;
  for (const auto& [token, evidence] : model.evidence) {
    // Evidence of 0.75 becomes the weight -7500, and the -0.04 of a general word becomes 400.
    const std::string weight = std::to_string(std::lround(evidence[column] * kWeightPerEvidence));
    for (size_t tag = 0; tag < std::size(kTags); ++tag)
      lines.append(std::to_string(++number)).append("\t").append(weight) += '\n';
  }
  return lines;
}

// Returns the path of the category list.
fs::path writeTrainingFiles(const fs::path& folder, const PageModel& model) {
  writeFile(folder / "vocab.map", vocabularyOf(model));
  std::string list;
  for (size_t column = 0; column < model.categories.size(); ++column) {
    const std::string name = std::to_string(model.categories[column]) + "_category";
    writeFile(folder / ("train." + name + ".scores"), scoresOf(model, column));
    list.append(name) += '\n';
  }
  writeFile(folder / "categories", list);
  return folder / "categories";
}

std::string dictionaryOf(const PageModel& model) {
  std::string lines;
  for (const auto& [token, evidence] : model.evidence)
    lines.append(token) += '\n';
  return lines;
}

}  // namespace

PageModel trainPageModel(const fs::path& folder, const Language& language) {
  PageModel model;
  for (const auto& [category, text] : language.texts) {
    if (category != kNoCategory)
      model.categories.push_back(category);
  }
  const size_t columns = model.categories.size();

  for (size_t column = 0; column < columns; ++column) {
    // Only a new word gets a row, filled with zeros, so a category that lacks the word keeps 0 in
    // its column.
    for (const auto& [word, count] : countWords(folder, language, model.categories[column]))
      model.evidence.try_emplace(word, columns).first->second[column] = count;
  }
  for (auto& [word, counts] : model.evidence) {
    // A row exists only for a word that was counted, so the total is at least 1. Counts of 3 and 1
    // become 0.75 and 0.25.
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    for (double& count : counts)
      count /= total;
  }
  // This has to follow the division: two columns of -0.04 have the total -0.08, and dividing would
  // make each 0.5, which is evidence in favour.
  for (const auto& [word, count] : countWords(folder, language, kNoCategory))
    model.evidence[word].assign(columns, kGeneralWordEvidence);
  return model;
}

void writePageModel(const fs::path& folder, const Language& language, const PageModel& model) {
  const ScratchFolder training(folder);
  const fs::path categoryList = writeTrainingFiles(training.path(), model);
  // A CJK model cuts words of 2 to 16 by its dictionary, or n-grams of 2 to 4 if it has
  // cutsNGrams.
  const int segmentation =
      isCjk(language.group) && !model.cutsNGrams ? CS_TKNSEG_DICTIONARY : CS_TKNSEG_NGRAM;
  const int longest = model.cutsNGrams ? kLongestNGram : kLongestWord;

  CS_KORVAN_MODEL built;
  check(CS_KORVAN_loadRawModel(&built, 0, language.name.c_str(), CS_KORVAN_LINEAR, segmentation,
                               kShortestWord, longest, categoryList.c_str(),
                               training.path().c_str(), nullptr),
        CS_KORVAN_OK, "build the model for " + language.name);
  const primitives::Owner<CS_KORVAN_MODEL, CS_KORVAN_freePattern> owner(&built);
  check(CS_KORVAN_dumpPattern(&built, (folder / (language.name + ".krvn")).c_str()), CS_KORVAN_OK,
        "write the model for " + language.name);

  if (segmentation == CS_TKNSEG_DICTIONARY)
    writeFile(folder / (language.name + ".dict"), dictionaryOf(model));
}

}  // namespace example
