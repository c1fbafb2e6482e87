// What a classifier's category and confidence level are worth in a result.
#pragma once

#include <cstdint>

namespace QV::App {

inline constexpr uint32_t kInvalidScore = 0;

// 81 for no threat, 65 for suspicious, 49 for dangerous, 71 for "Unrated"; kInvalidScore for a
// category that the engine does not report.
uint32_t categoryScore(int category);

// 0 for a level whose item is not used.
constexpr uint32_t levelWeight(uint32_t confidenceLevel) {
  constexpr uint32_t kHighestLevel = 3;
  return confidenceLevel <= kHighestLevel ? confidenceLevel : 0;
}

}  // namespace QV::App
