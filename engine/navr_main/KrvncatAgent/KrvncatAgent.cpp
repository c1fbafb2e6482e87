#include "KrvncatAgent.h"

#include "category_score.h"
#include "masked_url.h"

namespace QV::App {

using namespace Infra;

namespace {

// From the last dot of the last segment; empty when there is no such dot or nothing follows it.
std::string_view extensionOf(std::string_view path) {
  const size_t mark = path.find_last_of("./");
  if (mark == path.npos || path[mark] != '.' || mark + 1 == path.size())
    return {};
  return path.substr(mark);
}

}  // namespace

int KrvncatAgent::initAgent(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) {
  if (instanceInfo && (!m_converter || !m_converter->convert))
    return NAVR_FAIL(log, AGENT_E_INVALID_PARAM,
                     "Failed to initialize krvncat agent, ICU info is NULL.");
  return ClassifierAgent::initAgent(log, instanceInfo);
}

int KrvncatAgent::_createContext(Context** context) {
  return krvncat_createContext(context, m_converter->convert, m_converter->userData);
}

int KrvncatAgent::_classify(Context* context, const Pattern* pattern, const MetaInfo& request) {
  NAVR_STEP_OF("doAnalyze");
  NAVR_STRING_BUFFER_META content = {};
  const int contentResult = request.getRawInfo(ANALYZE_INFO_ID_PAGE_CONTENT_INFO, &content);
  if (contentResult == NAVR_E_NOT_FOUND)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_DECLINED,
                        "No page content is provided, skip krvncat.");
  if (contentResult != NAVR_OK)
    return NAVR_FAIL(m_log, AGENT_FAILED, "Failed to get page content data, error code = %d.",
                     contentResult);
  if (!content.data || content.length == 0)
    return NAVR_FAIL(
        m_log, AGENT_E_NULL,
        "Unexpected flow, getRawInfo() with id ANALYZE_INFO_ID_PAGE_CONTENT_INFO returned success, but got NULL data or data size is 0.");

  // A page may come without a URL.
  NAVR_STRING_BUFFER_META rawUrl = {};
  request.getRawInfo(ANALYZE_INFO_ID_URL_INFO, &rawUrl);
  const std::string_view url(rawUrl.data ? rawUrl.data : "", rawUrl.length);
  if (!_acceptsFileType(pattern, request.getURLInfo()->path, url))
    return AGENT_DECLINED;

  NAVR_DETAIL_QUOTING(m_log, "Begin to classify URL \"%.*s\" with krvncat", MASKED_URL(url));
  const KRVNCAT_PAGE_INFO page = {rawUrl.data, rawUrl.length, content.data, content.length};
  KRVNCAT_RESULT found = {};
  if (const int rc = krvncat_classifyPage(context, pattern, &page, &found); rc != KRVNCAT_OK) {
    NAVR_DETAIL_QUOTING(
        m_log,
        "Failed to classify URL \"%.*s\" with krvncat, error code = %d, return unknwon result.",
        MASKED_URL(url), rc);
    return _answerUnknown();
  }
  if (found.count == 0) {
    NAVR_DETAIL_QUOTING(m_log,
                        "Failed to classify URL \"%.*s\" with krvncat, no category is returned.",
                        MASKED_URL(url));
    return _answerUnknown();
  }

  NAVR_DETAIL(m_log, "Count of Categories in analyze result: %d", found.count);
  _selectCategories(found, url);
  return _finishResult(url);
}

bool KrvncatAgent::_acceptsFileType(const Pattern* pattern, const UrlPart& path,
                                    std::string_view url) const {
  NAVR_STEP_OF("doAnalyze");
  if (!path.data || path.length == 0) {
    NAVR_DETAIL_QUOTING(
        m_log, "Can't get normalized URL of URL \"%.*s\", continue krvncat classification.",
        MASKED_URL(url));
    return true;
  }
  const std::string_view extension = extensionOf({path.data, path.length});
  if (extension.empty()) {
    NAVR_DETAIL_QUOTING(
        m_log, "Can't get file name extension of URL \"%.*s\", skip file name extension check.",
        MASKED_URL(url));
    return true;
  }

  if (const int rc = krvncat_checkFileType(pattern, extension.data(), extension.size());
      rc != KRVNCAT_OK)
    return NAVR_FAIL_AT_QUOTING(
        m_log, NAVR_LEVEL_DETAIL, false,
        "File name extension \"%.*s\" of URL \"%.*s\" is not supported, error code = %d, skip krvncat.",
        MASKED_PART(extension, url), MASKED_URL(url), rc);
  NAVR_DETAIL_QUOTING(
      m_log,
      "File name extension \"%.*s\" of URL \"%.*s\" is supported, continue krvncat classification.",
      MASKED_PART(extension, url), MASKED_URL(url));
  return true;
}

// The items come best first, so one that cannot be used rules out those behind it.
void KrvncatAgent::_selectCategories(const KRVNCAT_RESULT& found, std::string_view url) {
  NAVR_STEP_OF("doAnalyze");
  _startResult();
  for (int i = 0; i < found.count; ++i) {
    const KRVNCAT_CATEGORY_ITEM& item = found.items[i];
    _logItem(i, item);
    const uint32_t score = categoryScore(item.category);
    if (score == kInvalidScore) {
      NAVR_DETAIL_QUOTING(
          m_log,
          "Got invalid category number %d while classifying URL \"%.*s\" with krvncat, drop the category.",
          item.category, MASKED_URL(url));
      return;
    }
    const uint32_t weight = levelWeight(item.confidenceLevel);
    if (weight == 0)
      return;
    _addCategory(item.category, score, weight, item.confidence);
  }
}

}  // namespace QV::App
