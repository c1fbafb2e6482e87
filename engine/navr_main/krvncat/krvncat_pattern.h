// A loaded pattern: the settings, a model for each language, and the language detector's data.
#pragma once

#include <array>
#include <memory>

#include "Dictionary.h"
#include "cs_korvan.h"
#include "cs_tknseg.h"
#include "krvncat.h"
#include "krvncat_config.h"
#include "ml_ldl.h"

struct _tagKRVNCAT_PATTERN {
  _tagKRVNCAT_PATTERN() = default;
  ~_tagKRVNCAT_PATTERN() { _freePatternSet(); }
  _tagKRVNCAT_PATTERN(const _tagKRVNCAT_PATTERN&) = delete;
  _tagKRVNCAT_PATTERN& operator=(const _tagKRVNCAT_PATTERN&) = delete;

  // Copies all that it keeps out of the set. After a failure the pattern is fit only to be deleted.
  int _loadPatternSet(CS_FILESET* set);

  KRVNCAT_CONFIG config{};
  LDL_DATA* detectionData = nullptr;

  // In the order of the configured languages.
  std::array<CS_KORVAN_MODEL, krvncat::kMaxLanguages> models{};
  std::array<CS_TKNSEG_DATA, krvncat::kMaxLanguages> segmentations{};
  std::array<std::unique_ptr<const tknseg::Dictionary>, krvncat::kMaxLanguages>
      words;  // NULL if none.

 private:
  int loadModel(CS_FILESET* set, size_t slot);
  int loadSegmentation(CS_FILESET* set, size_t slot);
  int loadDetector(CS_FILESET* set);
  void _freePatternSet();
};
