// Small pattern files for tests, written with the library's own producer functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct PatternSection {
  std::string name;
  std::string data;
};

// An "options" section of {identifier, value} records.
PatternSection optionSection(const std::vector<std::pair<uint32_t, uint32_t>>& records);

// A "domcat" section that gives a host each category whose word is one of the host's labels, with
// the confidence level 3.
PatternSection domainSection(const std::vector<std::pair<int, std::string>>& categoryWords);

struct PageCandidate {
  int category;
  int16_t score;  // In ten-thousandths. The confidence is score / (score + 1).
};

// Scores that give the confidence levels 1, 2 and 3.
inline constexpr int16_t kLowScore = 23000;
inline constexpr int16_t kMediumScore = 29000;
inline constexpr int16_t kHighScore = 32000;

// A "krvncat" section that gives every English page these candidates. Of the file name extensions
// it takes only ".html".
PatternSection pageSection(const std::vector<PageCandidate>& candidates);

// A page that such a section knows for English.
std::string englishPage();

struct Pattern {
  std::vector<PatternSection> sections;
  uint32_t version = 1;
  uint32_t engineVersion = 1;
  std::optional<std::string> manifest = {};  // Unless given, it lists every section.
};

// Writes the file under its proper name and returns its path. Throws if the library refuses.
std::string writePattern(const std::string& directory, const Pattern& pattern);

}  // namespace test
