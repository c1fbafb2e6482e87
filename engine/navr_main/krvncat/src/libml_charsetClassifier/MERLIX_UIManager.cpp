/*
 * Wires converters, predictor and selector together and checks the arguments of a prediction.
 */
#include "MERLIX_UIManager.h"

MERLIX_UIManager::MERLIX_UIManager(const MerlixOptions* options, ENCODING_CONV_FUNC convert,
                                   void* userData) {
  for (int encoding = 1; encoding <= kMerlixEncodingCount; ++encoding) {
    if (GetEnabledEncoding(encoding, options))
      m_convertors[encoding - 1].Start(encoding, convert, userData);
  }
  // The predictor keeps a pointer to this object's own array, so a copied manager would point into
  // the original; hence copying is deleted.
  m_predictor.SetEncodeConvertors(&m_convertors);
}

int MERLIX_UIManager::Predict(const MERLIXData* data, const char* text, int length, short* language,
                              short* encoding, int extractLength, bool trim,
                              const MerlixOptions* options) {
  if (!data || !data->alphabets || !data->features || !data->patterns)
    return MERLIX_E_FAILED;

  m_selector.setExtraction(extractLength, trim);
  // With an argument missing the call still returns MERLIX_OK, and the outputs stay untouched.
  if (text && length >= 0 && language && encoding && options) {
    m_predictor.DetectClass(*data, {text, static_cast<size_t>(length)}, m_selector, *options,
                            language, encoding);
  }
  return MERLIX_OK;
}
