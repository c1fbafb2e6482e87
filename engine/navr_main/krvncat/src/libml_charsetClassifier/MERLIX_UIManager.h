#pragma once

#include "MERLIXData.h"
#include "MERLIX_FeatureSelector.h"
#include "SIMPredictor.h"
#include "navreng.h"

// MERLIX's entry point: guesses a text's language group and encoding. It holds the scratch memory
// of one caller at a time, and is bound to no particular data.
class MERLIX_UIManager {
 public:
  // Only the encodings that `options` switch on can ever be tried.
  MERLIX_UIManager(const MerlixOptions* options, ENCODING_CONV_FUNC convert, void* userData);
  MERLIX_UIManager(const MERLIX_UIManager&) = delete;
  MERLIX_UIManager& operator=(const MERLIX_UIManager&) = delete;

  // Examines at most `extractLength` units for each language; with `trim`, ASCII is not among them
  // where the language allows that. Fails, writing nothing, when a part of the data is missing.
  int Predict(const MERLIXData* data, const char* text, int length, short* language,
              short* encoding, int extractLength, bool trim, const MerlixOptions* options);

 private:
  SIMPredictor m_predictor;
  EncodeConvertors m_convertors;
  MERLIX_FeatureSelector m_selector;
};
