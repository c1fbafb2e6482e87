#include "krvncat_selection.h"

#include <algorithm>

namespace krvncat {

namespace {

constexpr int kNoLevel = 0;

// The score's share of both, once they are shifted together until neither is below 1.
double confidenceOf(double score, double uncertainty) {
  const auto shiftUp = [&](double lowest) {
    if (lowest < 1) {
      score += 1 - lowest;
      uncertainty += 1 - lowest;
    }
  };
  shiftUp(score);
  shiftUp(uncertainty);
  return score / (uncertainty + score);
}

int levelOf(const KRVNCAT_CONFIG& config, double confidence) {
  if (confidence > config.highConfidence)
    return KRVNCAT_LEVEL_HIGH;
  if (confidence > config.mediumConfidence)
    return KRVNCAT_LEVEL_MEDIUM;
  return confidence > config.lowConfidence ? KRVNCAT_LEVEL_LOW : kNoLevel;
}

}  // namespace

int selectCategories(const KRVNCAT_CONFIG& config, double uncertainty, const CS_KORVAN_MODEL& model,
                     const CS_KORVAN_SCORE_ITEM* scores, KRVNCAT_RESULT& result) {
  result.count = 0;
  for (int rank = 0; rank < std::min(model.categoryCount, kKrvncatMaxItems); ++rank) {
    const auto [index, score] = scores[rank];
    const CATEGORY_CODE code = CS_KORVAN_getCateCodeByIndex(&model, index);
    const bool isContender =
        rank == 0 || (score > uncertainty + config.minMarginOverUncertainty[rank] &&
                      scores[0].score - score < config.maxGapToBest[rank] && isCategoryCode(code));
    const double confidence = confidenceOf(score, uncertainty);
    const int level = levelOf(config, confidence);
    if (!isContender || level == kNoLevel)
      continue;

    KRVNCAT_CATEGORY_ITEM& item = result.items[result.count++];
    item.category = code;
    item.description = CS_KORVAN_getCateDescByIndex(&model, index);
    item.score = score;
    item.threshold = uncertainty;
    item.confidence = confidence;
    item.confidenceLevel = level;
  }
  return result.count > 0 && isCategoryCode(result.items[0].category) ? KRVNCAT_OK
                                                                      : KRVNCAT_E_NO_CATEGORY;
}

}  // namespace krvncat
