// What the sample's data are derived from, and the counting that derives them.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace example {

inline constexpr int kNoCategory = 0;

// UTF-8 texts by category code. The one under kNoCategory is about anything else.
using Corpus = std::map<int, std::string>;

// The charset detector's groups, by their codes in its data files.
enum class LanguageGroup {
  kEuropean = 1,
  kChineseSimplified,
  kChineseTraditional,
  kJapanese,
  kKorean,
  kRussian,
  kArabic,
  kThai,
  kGreek,
  kHebrew,
};

constexpr bool isCjk(LanguageGroup group) {
  return group >= LanguageGroup::kChineseSimplified && group <= LanguageGroup::kKorean;
}

struct Language {
  std::string name;  // As language detection reports it.
  LanguageGroup group;
  Corpus texts;  // Japanese and Chinese ones have blanks between their words.
};

template <class Feature>
using Counts = std::map<Feature, int>;

// The `limit` most frequent features, with their counts.
template <class Feature>
Counts<Feature> mostFrequent(const Counts<Feature>& counts, size_t limit) {
  std::vector<std::pair<Feature, int>> ranked(counts.begin(), counts.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  ranked.resize(std::min(limit, ranked.size()));
  return {ranked.begin(), ranked.end()};
}

}  // namespace example
