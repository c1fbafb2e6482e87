#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "EncodeConvertor.h"
#include "MERLIXData.h"
#include "MERLIX_FeatureSelector.h"

// Encoding n is at n - 1.
using EncodeConvertors = std::array<EncodeConvertor, kMerlixEncodingCount>;

// Reads a text in every encoding, and picks the one in which it best fits some language.
class SIMPredictor {
 public:
  void SetEncodeConvertors(const EncodeConvertors* convertors) { m_convertors = convertors; }

  // Of equal scores the lowest encoding wins, then the lowest language. Both are MERLIX_NO_ANSWER
  // when nothing scores above 0, and neither is written when the data have no features.
  void DetectClass(const MERLIXData& data, std::string_view text, MERLIX_FeatureSelector& selector,
                   const MerlixOptions& options, short* language, short* encoding);

 private:
  const EncodeConvertors* m_convertors = nullptr;
  std::vector<char16_t> m_units;
};
