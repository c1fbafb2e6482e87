#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "MERLIXData.h"
#include "ValidUnitParser.h"

// Measures how well the start of a UTF-16 text fits each language.
class MERLIX_FeatureSelector {
 public:
  struct Fit {
    double coverage = 0;    // The share of the text's windows that are features of the alphabet.
    double similarity = 0;  // The summed weights of the distinct ones, over the language's norm.
  };

  void setExtraction(int maxUnits, bool trim);

  // The text must outlive the calls that measure it.
  void setText(std::u16string_view text);

  Fit GetVectorOfText(const MERLIXData& data, int language);

 private:
  static constexpr size_t kMaxDistinctFeatures = 500;

  std::u16string_view extractFor(int language);

  // Lists the distinct features in m_found, in the order met, and counts every match.
  int GetFeatureNodesOfTheText(const MERLIXData& data, int language, std::u16string_view text);

  ValidUnitParser m_parser;
  size_t m_maxUnits = 0;
  bool m_trim = false;

  std::u16string_view m_text;
  std::optional<std::u16string_view> m_extracts[2];  // Whole and trimmed, each made on first use.

  std::vector<uint8_t> m_seen;  // By feature; all clear between calls.
  std::array<int, kMaxDistinctFeatures> m_found{};
  size_t m_foundCount = 0;
};
