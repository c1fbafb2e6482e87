// What the two agents share: a context of their classifier, its pattern for the length of an
// analysis, and the filling of the result. `Classifier` supplies the types, the functions that
// make and destroy a context, the resource number and the messages.
#pragma once

#include <string_view>
#include <utility>

#include "AgentBase.h"
#include "masked_url.h"
#include "navr_log.h"
#include "owners.h"

namespace QV::App {

// The calls go in order: `initAgent` once, then for each analysis `getResource`, `doAnalyze` and
// `releaseResource`. A derived agent supplies `_createContext` and `_classify`, and builds its
// answer in `m_result` with `_startResult`, `_addCategory` and `_finishResult`.
template <class Classifier>
class ClassifierAgent : public Infra::AgentBase {
 public:
  using AgentBase::AgentBase;

  int initAgent(NAVR_LOG_DEVICE* log, Infra::IInstanceInfo* instanceInfo) override {
    if (!instanceInfo)
      return NAVR_FAIL(log, Infra::AGENT_E_INVALID_PARAM, Classifier::kNoInstance);
    // A second context would replace the first, so a repeated call is refused.
    if (m_context)
      return NAVR_FAIL(log, Infra::AGENT_E_INVALID_PARAM, Classifier::kAlreadyInitialized);

    Context* context = nullptr;
    if (const int rc = _createContext(&context); rc != NAVR_OK)
      return NAVR_FAIL(log, Infra::AGENT_E_CLASSIFIER_INIT, Classifier::kCreateFailed, rc);
    if (!context)
      NAVR_ERROR(log, Classifier::kCreatedNothing);
    m_context.reset(context);
    NAVR_PROGRESS(log, Classifier::kInitialized);
    return Infra::AGENT_OK;
  }

  // With `ResourceManager`, success leaves the shared lock of the pattern held. Each success
  // therefore needs one `releaseResource`, on the same thread, or the pattern's handler can't be
  // swapped.
  int getResource() final {
    if (!m_resourceManager)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NULL, "Can't get resource manager.");
    Infra::IResource* resource = m_resourceManager->getResourceByID(Classifier::kResourceId);
    if (!resource)
      return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, Infra::AGENT_E_NOT_READY,
                          Classifier::kNoResource);
    if (!resource->getDataAddress() || resource->getDataSize() == 0) {
      NAVR_ERROR(m_log, Classifier::kEmptyResource);
      // The resource is given back at once because `m_resource` isn't set on this path, and a
      // later `releaseResource` would not find it.
      m_resourceManager->releaseResource(resource);
      return Infra::AGENT_E_NOT_READY;
    }
    m_resource = resource;
    return Infra::AGENT_OK;
  }

  int releaseResource() final {
    if (!m_resourceManager)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NULL, "Can't get resource manager.");
    // The pointer is cleared before the lock is dropped, so a later `doAnalyze` can't reach a
    // pattern that may be gone. With nothing borrowed, null is passed on; `ResourceManager`
    // refuses it, which costs a warning but still gives AGENT_OK.
    if (m_resourceManager->releaseResource(std::exchange(m_resource, nullptr)) != NAVR_OK)
      NAVR_WARNING(m_log, "Failed to release resource %u.", Classifier::kResourceId);
    return Infra::AGENT_OK;
  }

  int doAnalyze(const Infra::MetaInfo* metaInfo, Infra::SHARE_INFO* shareInfo) final {
    if (!metaInfo || !shareInfo)
      return NAVR_FAIL(m_log, Infra::AGENT_E_INVALID_PARAM,
                       "Can't analyze data, meta info or share info is NULL.");
    if (!m_context)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NOT_READY, Classifier::kNoContext);
    if (!m_resource)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NOT_READY,
                       "Can't analyze data, resource interface is NULL.");
    // The data address is the loaded pattern itself, not a buffer of bytes. The cast holds only if
    // the handler for this resource number uses the same `Pattern` type.
    const auto* pattern = static_cast<const Pattern*>(m_resource->getDataAddress());
    if (!pattern)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NOT_READY, Classifier::kNoPattern);
    if (m_resource->getDataSize() == 0)
      return NAVR_FAIL(m_log, Infra::AGENT_E_NOT_READY, Classifier::kNoPatternSize);
    // The answer is left in `m_result`; the return value tells only whether there is one.
    return _classify(m_context.get(), pattern, *metaInfo);
  }

 protected:
  using Context = typename Classifier::Context;
  using Pattern = typename Classifier::Pattern;

  virtual int _createContext(Context** context) = 0;
  virtual int _classify(Context* context, const Pattern* pattern,
                        const Infra::MetaInfo& request) = 0;

  // A template because the item type belongs to the classifier; it needs only the members that are
  // named here.
  template <class Item>
  void _logItem(int index, const Item& item) const {
    NAVR_STEP_OF("doAnalyze");
    NAVR_DETAIL(
        m_log,
        "#%d: Category: %d, Score: %0.4lf, Threshold: %0.4lf, Confidence = %0.4lf, ConfidenceLevel = %u",
        index, item.category, item.score, item.threshold, item.confidence,
        static_cast<uint32_t>(item.confidenceLevel));
  }

  void _startResult() {
    m_result = Infra::kUnknownResult;
    // The count is also the index at which `_addCategory` writes next, so it has to start at 0.
    m_result.categoryCount = 0;
    m_result.categories[0] = NAVR_CATEGORY_NONE;
  }

  // The first category gives the result its score and level, and the log its confidence.
  void _addCategory(uint8_t category, uint32_t score, uint32_t level, double confidence) {
    // Later categories leave these three values alone. A caller that wants another rule, such as
    // the worst score, adjusts `m_result` afterwards.
    if (m_result.categoryCount == 0) {
      m_result.score = score;
      m_result.confidenceLevel = level;
      m_confidence = confidence;
    }
    // No bound is tested here: the caller has to stop at NAVR_MAX_CATEGORIES.
    m_result.categories[m_result.categoryCount++] = category;
  }

  int _finishResult(std::string_view url) {
    NAVR_STEP_OF("doAnalyze");
    if (m_result.categoryCount == 0) {
      NAVR_DETAIL_QUOTING(m_log, Classifier::kNoValidCategory, MASKED_URL(url));
      return _answerUnknown();
    }
    const uint8_t* categories = m_result.categories;
    // Four categories are logged whatever the count. With a count of 2, the last two are what
    // `_startResult` copied from `kUnknownResult`.
    NAVR_DETAIL_QUOTING(m_log, Classifier::kResult, MASKED_URL(url), m_result.categoryCount,
                        categories[0], categories[1], categories[2], categories[3], m_result.score,
                        m_confidence, m_result.confidenceLevel, m_result.resultCode);
    return Infra::AGENT_OK;
  }

  // Unknown is a valid answer, hence AGENT_OK. It also overwrites whatever was begun in
  // `m_result`.
  int _answerUnknown() {
    m_result = Infra::kUnknownResult;
    return Infra::AGENT_OK;
  }

 private:
  primitives::HandleOwner<Context, Classifier::destroyContext> m_context;
  Infra::IResource* m_resource = nullptr;  // Borrowed from getResource until releaseResource.
  // Kept only for the log line in `_finishResult`.
  double m_confidence = 0;
};

}  // namespace QV::App
