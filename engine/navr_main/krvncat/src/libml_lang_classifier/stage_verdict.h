#pragma once

#include <bitset>

#include "LangDetectResult.h"

// The languages that take part in one stage, and how they did. The others have no score.
struct Stage {
  std::bitset<kMaxLanguages> selected;
  PerLanguage<double> scores{};
};

// Ranks the stage's languages, and writes the verdict, the two names and the best index. A stage in
// which no language scores is "uncertain", not the first name.
void judgeStage(const Stage& stage, const LanguageData& data, const LangClassOptions& options,
                LangDetectResult& result);
