// Derives the files of language detection, all but langClass.cfg, by counting.
#pragma once

#include "corpus.h"
#include "producer_files.h"

namespace example {

// The charset detector's alphabets, features and model: the commonest characters of each CJK
// group, and the commonest pairs of letters of each other.
void writeCharsetData(const fs::path& folder, const std::vector<Language>& languages,
                      size_t featuresPerGroup);

// The word classifier's token tables and lists, for the European languages among those given.
void writeWordData(const fs::path& folder, const std::vector<Language>& languages,
                   size_t nGramsPerLanguage);

}  // namespace example
