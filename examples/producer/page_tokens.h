// The tokens that the page classifier would find in a text, found with the library's own parsers.
#pragma once

#include "corpus.h"
#include "producer_files.h"

namespace example {

// For the European languages, whose words come from language detection. Its files must be in
// `folder` already. These words are undecoded bytes, so they are counted in UTF-8 and in Latin-1.
Counts<std::string> countDetectedWords(const fs::path& folder, const std::string& text);

// For all other languages. A run of CJK characters stays whole, however short or long.
Counts<std::string> countScannedWords(const std::string& text);

}  // namespace example
