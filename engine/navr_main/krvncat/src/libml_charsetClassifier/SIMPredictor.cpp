/*
 * Tries each enabled encoding with each language that suits it and keeps the best product of
 * coverage and similarity.
 */
#include "SIMPredictor.h"

void SIMPredictor::DetectClass(const MERLIXData& data, std::string_view text,
                               MERLIX_FeatureSelector& selector, const MerlixOptions& options,
                               short* language, short* encoding) {
  if (data.nFeatures <= 0)
    return;

  // A converter that writes less than it claims must not bring back an earlier page.
  m_units.clear();

  double bestScore = 0;
  *language = *encoding = MERLIX_NO_ANSWER;
  for (short e = 1; e <= kMerlixEncodingCount; ++e) {
    if (!GetEnabledEncoding(e, &options))
      continue;

    // One conversion serves all languages. The next encoding reuses m_units, so setText must
    // follow each conversion to drop extracts of the old content.
    selector.setText((*m_convertors)[e - 1].GetUnicodeText(text, m_units));
    for (short l = 1; l <= kMerlixLanguageCount; ++l) {
      if (!GetEnabledLanguage(l, &options) || !IsCompatibleBetweenLanguageAndEncoding(l, e))
        continue;

      const auto [coverage, similarity] = selector.GetVectorOfText(data, l);
      // Coverage 0.5 and similarity 0.4 score 0.2; a later 0.2 does not replace it.
      if (const double score = coverage * similarity; score > bestScore) {
        bestScore = score;
        *language = l;
        *encoding = e;
      }
    }
  }
}
