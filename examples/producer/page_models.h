// Derives the page classifier's models by counting.
#pragma once

#include "corpus.h"
#include "producer_files.h"

namespace example {

struct PageModel {
  std::vector<int> categories;
  // By token, what its presence in a page adds to the score of each of `categories`.
  std::map<std::string, std::vector<double>> evidence;
  bool cutsNGrams = false;  // Of CJK runs, which are otherwise cut into the model's own tokens.
};

// A word is evidence for the categories whose texts use it, 1 in all. A word of the general text
// counts a little against every category instead, so that a long page does not pass by chance.
// The files of language detection must be in `folder` already.
PageModel trainPageModel(const fs::path& folder, const Language& language);

// Writes training files, has the library make the language's model file of them and, for a CJK
// language that needs one, writes the tokens as its dictionary.
void writePageModel(const fs::path& folder, const Language& language, const PageModel& model);

}  // namespace example
