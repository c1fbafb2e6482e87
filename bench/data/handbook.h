// Real pages and words in 17 languages, from the Debian Administrator's Handbook.
#pragma once

#include "corpus.h"
#include "producer_files.h"

namespace bench {

struct HandbookPage {
  std::string name;
  std::string html;  // In UTF-8.
  std::string text;  // Its translated paragraphs, with blanks between CJK words.
};

struct Translation {
  std::string language;  // As language detection reports it.
  example::LanguageGroup group;

  // Null when its pages serve only as vocabulary: every page opens with an XML declaration and an
  // English banner, and for Arabic and Greek the charset detector reads little further.
  const char* legacyCharset;

  // Those that are mostly translated: few in Greek and Korean, none in Hebrew and Thai.
  std::vector<HandbookPage> pages;

  // What it calls the world's countries and languages, so that no language lacks words.
  std::string names;
};

// Eight European languages, and one for each other group of the charset detector.
std::vector<Translation> readHandbook(const example::fs::path& folder, size_t pagesPerLanguage);

}  // namespace bench
