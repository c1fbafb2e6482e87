/*
 * Runs the domcat classifier on a request's host and condenses its items into one result. The base
 * class checks context and pattern, then calls `_classify`. That declines requests that domcat
 * can't judge, answers unknown when the classifier fails, and otherwise goes through
 * `_selectCategories` to `_finishResult`.
 */
#include "DomcatAgent.h"

#include <algorithm>

#include "category_score.h"
#include "masked_url.h"

namespace QV::App {

using namespace Infra;

namespace {

// The weight of the lowest level that still counts. A weight of 0 excludes an item altogether.
constexpr uint32_t kFallbackWeight = 1;

}  // namespace

int DomcatAgent::_createContext(Context** context) {
  return domcat_createContext(context);
}

int DomcatAgent::_classify(Context* context, const Pattern* pattern, const MetaInfo& request) {
  NAVR_STEP_OF("doAnalyze");
  NAVR_STRING_BUFFER_META rawUrl = {};
  // The raw URL is needed only for the log, yet without it the request is declined.
  if (const int rc = request.getRawInfo(ANALYZE_INFO_ID_URL_INFO, &rawUrl); rc != NAVR_OK)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_DECLINED,
                        "Can't get raw URL information, error code = %d, skip domcat.", rc);
  const std::string_view url(rawUrl.data, rawUrl.length);

  const URL_INFO& parts = *request.getURLInfo();
  const SIZED_STR host = {parts.host.data, parts.host.length};
  if (!host.data || host.length == 0)
    return NAVR_FAIL_AT(
        m_log, NAVR_LEVEL_DETAIL, AGENT_DECLINED,
        "Unexpected flow, getURLInfo() returned a structure, but normalized host is NULL or size is 0.");
  if (parts.hostType != HOST_TYPE_NAME)
    return NAVR_FAIL_AT_QUOTING(
        m_log, NAVR_LEVEL_DETAIL, AGENT_DECLINED,
        "Host \"%.*s\" of URL \"%.*s\" is IP address, skip domcat classification.",
        MASKED_PART(host.view(), url), MASKED_URL(url));

  NAVR_DETAIL_QUOTING(m_log, "Begin to classify domain \"%.*s\" of URL \"%.*s\" with domcat",
                      MASKED_PART(host.view(), url), MASKED_URL(url));
  DOMCAT_RESULT found = {};
  // A failed classification is answered as unknown with AGENT_OK, unlike the AGENT_DECLINED of the
  // checks above.
  if (const int rc = domcat_classifyDomain(context, pattern, &host, &found); rc != DOMCAT_OK) {
    NAVR_DETAIL_QUOTING(m_log, "Failed to classify URL \"%.*s\" with domcat, error code = %d.",
                        MASKED_URL(url), rc);
    return _answerUnknown();
  }

  NAVR_DETAIL(m_log, "Count of Categories in analyze result: %d", found.count);
  for (uint32_t i = 0; i < found.count; ++i)
    _logItem(i, found.items[i]);
  _selectCategories({found.items, found.count});
  return _finishResult(url);
}

// The items come in the pattern's order. The first four above the lowest level make the result,
// which is as bad as the worst of them; failing any, the most confident of the lowest level does.
void DomcatAgent::_selectCategories(std::span<const DOMCAT_CATEGORY_ITEM> items) {
  _startResult();
  // Points into `items`, so it is good only during this call.
  const DOMCAT_CATEGORY_ITEM* fallback = nullptr;
  for (const DOMCAT_CATEGORY_ITEM& item : items) {
    const uint32_t weight = levelWeight(item.confidenceLevel);
    const uint32_t score = categoryScore(item.category);
    if (weight == 0 || score == kInvalidScore)
      continue;
    if (weight == kFallbackWeight) {
      // The first of equals wins, and a confidence of 0 is not enough: of 0.3, 0.5 and 0.5 the
      // second is kept.
      if (item.confidence > (fallback ? fallback->confidence : 0))
        fallback = &item;
      continue;
    }

    _addCategory(item.category, score, weight, item.confidence);
    // A lower score is worse. Scores of 60, 20 and 80 give 60, then 20, then 20 again, while the
    // level stays that of the first category.
    m_result.score = std::min(m_result.score, score);
    // This keeps `_addCategory` within the result's categories.
    if (m_result.categoryCount == NAVR_MAX_CATEGORIES)
      return;
  }

  // Used only if no item of a higher level was added. Its score was already found valid in the
  // loop.
  if (m_result.categoryCount == 0 && fallback)
    _addCategory(fallback->category, categoryScore(fallback->category), kFallbackWeight,
                 fallback->confidence);
}

}  // namespace QV::App
