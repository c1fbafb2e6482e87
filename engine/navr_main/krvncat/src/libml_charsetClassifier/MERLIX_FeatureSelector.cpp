/*
 * Scores one text against one language at a time, by looking up its windows among the features and
 * adding up the language's weights for those found. setExtraction must come before setText,
 * because only setText drops the cached extracts. The languages then share at most two extracts of
 * the text.
 */
#include "MERLIX_FeatureSelector.h"

#include <algorithm>
#include <span>

void MERLIX_FeatureSelector::setExtraction(int maxUnits, bool trim) {
  m_maxUnits = std::max(maxUnits, 0);
  m_trim = trim;
}

void MERLIX_FeatureSelector::setText(std::u16string_view text) {
  m_text = text;
  for (auto& extract : m_extracts)
    extract.reset();
}

MERLIX_FeatureSelector::Fit MERLIX_FeatureSelector::GetVectorOfText(const MERLIXData& data,
                                                                    int language) {
  const std::u16string_view extract = extractFor(language);
  if (extract.empty())
    return {};
  if (m_seen.size() < static_cast<size_t>(data.nFeatures))
    m_seen.resize(data.nFeatures);

  const int charsPerWindow = GetCharNumOfFU(language);
  m_parser.SetCharNumofFU(charsPerWindow);
  const int matches = GetFeatureNodesOfTheText(data, language, extract);

  const ClassPattern& pattern = data.patterns->classes[language - 1];
  double similarity = 0;
  for (const int feature : std::span(m_found).first(m_foundCount)) {
    similarity += pattern.weights[feature];
    // Clearing just the marks that were set spares a sweep over all features for each language.
    m_seen[feature] = 0;
  }
  if (pattern.norm > 0)
    similarity /= pattern.norm;

  // Ten units in windows of two make 9 windows, so 9 matches give 9 / 9.01, about 0.999. The 0.01
  // keeps the divisor above 0 when a single unit meets windows of two.
  const int windows = static_cast<int>(extract.size()) - charsPerWindow + 1;
  return {matches / (windows + 0.01), similarity};
}

std::u16string_view MERLIX_FeatureSelector::extractFor(int language) {
  const bool trim = m_trim && GetTrimType(language) == MERLIX_TRIM_ASCII;
  std::optional<std::u16string_view>& extract = m_extracts[trim];
  if (!extract)
    extract = m_parser.ExtractBuffer(m_text, m_maxUnits, trim);
  return *extract;
}

int MERLIX_FeatureSelector::GetFeatureNodesOfTheText(const MERLIXData& data, int language,
                                                     std::u16string_view text) {
  int matches = 0;
  size_t distinct = 0;
  while (distinct < kMaxDistinctFeatures) {
    const PackedUnits window = m_parser.GetOneValidUnit(text);
    if (window == 0)
      break;
    if (!IsValidUStringOfLanguage(*data.alphabets, language, window))
      continue;
    const FEATURENODE* node = data.features->nodes.find(featureKey(window));
    if (!node)
      continue;

    const int feature = node->index - 1;
    ++matches;
    // Written every time but kept only if new: features 7, 3, 7 leave {7, 3} and 3 matches. The
    // loop condition keeps `distinct` inside the array.
    m_found[distinct] = feature;
    distinct += m_seen[feature] == 0;
    m_seen[feature] = 1;
  }
  m_foundCount = distinct;
  return matches;
}
