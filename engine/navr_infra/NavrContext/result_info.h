// The result of an analysis, as agents, their manager and the host all see it.
#pragma once

#include "navreng.h"

namespace QV::Infra {

using _tagRESULT_INFO = NAVR_RESULT_INFO;
using RESULT_INFO = _tagRESULT_INFO;
static_assert(sizeof(RESULT_INFO) == 20);

inline constexpr RESULT_INFO kUnknownResult = {
    .resultCode = 0,
    .categoryCount = 1,
    .categories = {NAVR_CATEGORY_UNRATED, NAVR_CATEGORY_NONE, NAVR_CATEGORY_NONE,
                   NAVR_CATEGORY_NONE},
    .score = NAVR_SCORE_UNRATED,
    .confidenceLevel = 0,
};

inline constexpr uint32_t kMaxConfidenceLevel = 100;

// Copies the categories that `from` counts, at most NAVR_MAX_CATEGORIES, but not the count itself.
// Stops with false at one that no result may carry.
bool copyCategories(const RESULT_INFO& from, RESULT_INFO& to);

// Makes `*result` the unknown result, but keeps its result code, which hosts may rely on.
int resetResultInfo(RESULT_INFO* result);

}  // namespace QV::Infra
