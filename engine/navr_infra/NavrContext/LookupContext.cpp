/*
 * Takes a request from raw bytes to a result. addAnalyzeInfo copies the URL and the page content
 * into two fixed buffers, doAnalyze gives MetaInfo views of them and passes it to the agent
 * manager, and getResult hands on the manager's result. A reset is needed before the next URL can
 * be stored. Nothing here takes a lock, so callers must not use one context from two threads at
 * once.
 */
#include "LookupContext.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "navr_log.h"

namespace QV::Infra {

// The manager is given back through its own release, not deleted here. This happens before the
// members are destroyed, so MetaInfo and the buffers still exist while the manager shuts down. The
// pointer is null if init failed before the manager was made.
LookupContext::~LookupContext() {
  if (!m_pAgentMgr)
    NAVR_PROGRESS(m_log, "Fail to destroy Agent Manager. m_pAgentMgr = NULL");
  else if (const int rc = m_pAgentMgr->release(); rc < NAVR_OK)
    NAVR_ERROR(m_log, "Failed to destroy agent manager object. errno: %d.", rc);
}

// A failure undoes nothing here; whatever was already made stays in the members until the
// destructor runs. MetaInfo is created last, so once it exists the buffers and the manager do too.
// doAnalyze and reset rely on that order when they test only m_pMetaInfo before using the manager.
int LookupContext::init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo,
                        AgentManagerFactory createAgentManager) {
  m_log = log;
  if (!instanceInfo)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Invalid parameter, pInstanceInfo is NULL.");
  const IOption* option = instanceInfo->getOptionInfo();
  if (!option)
    return NAVR_FAIL(m_log, NAVR_E_NOT_FOUND, "InstanceOption from Instance object is NULL.");
  if (const int rc = _createBuffers(*option); rc < NAVR_OK)
    return rc;

  if (!createAgentManager)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Invalid parameter, pCreateAgentManagerFunc = NULL.");
  if (const int rc = _createAgentManager(instanceInfo, createAgentManager); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                     "Failed to create Agent Manager object. errno: %d.", rc);

  m_pMetaInfo.reset(new (std::nothrow) MetaInfo);
  if (!m_pMetaInfo)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Fail to create Meta Info in context object.");
  return NAVR_OK;
}

// The sizes start at 0 because the getters' return codes are not looked at. A buffer of size 0
// still gets one byte for its terminator, but has no room for data.
int LookupContext::_createBuffers(const IOption& option) {
  NAVR_STEP_OF("init");
  uint32_t contentSize = 0;
  option.getContentBufferSize(&contentSize);
  NAVR_DETAIL(m_log, "Initialize Context's ContentBufferSize to %u.", contentSize);
  uint32_t urlSize = 0;
  option.getURLBufferSize(&urlSize);
  NAVR_DETAIL(m_log, "Initialize Context's URLBufferSize to %u.", urlSize);

  constexpr int kFailure = NAVR_E_CREATE_FAILED;
  if (!m_content.allocate(contentSize)) {
    NAVR_ERROR(m_log, "Fail to create content Buffer in context object.");
    return NAVR_FAIL(m_log, kFailure, "Failed to create content Buffer. errno: %d.", kFailure);
  }
  if (!m_url.allocate(urlSize)) {
    NAVR_ERROR(m_log, "Fail to create URL Buffer in context object.");
    return NAVR_FAIL(m_log, kFailure, "Failed to create URL Buffer. errno: %d.", kFailure);
  }
  return NAVR_OK;
}

int LookupContext::_createAgentManager(IInstanceInfo* instanceInfo,
                                       AgentManagerFactory createAgentManager) {
  const NAVR_AGENT_MANAGER_CREATE_PARAM param = {instanceInfo, nullptr};
  if (const int rc = createAgentManager(m_log, &param, sizeof param, &m_pAgentMgr); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to create Context object. errno: %d.",
                     rc);
  // A factory may report success and still leave the pointer null, which the calls in doAnalyze
  // and reset could not survive.
  if (!m_pAgentMgr)
    return NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                     "Failed to create Context object. Agent Manager point to NULL");
  return NAVR_OK;
}

// Requires a context created with `new`; the pointer must not be used afterwards.
int LookupContext::release() {
  delete this;
  return NAVR_OK;
}

// A longer name is cut to fit m_name and still terminated. `name` must not be null.
int LookupContext::setContextName(const char* name) {
  std::snprintf(m_name, sizeof m_name, "%s", name);
  return NAVR_OK;
}

// The identifier can leave kNoContextId once and never returns to it, as reset does not touch it.
int LookupContext::setContextID(int id) {
  if (m_id != kNoContextId)
    return NAVR_FAIL(m_log, NAVR_E_ALREADY_EXISTS,
                     "Fail to set context ID due to context already inserted");
  if (id == kNoContextId)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Fail to set context ID due to invalid context ID %d", id);

  m_id = id;
  return NAVR_OK;
}

// `length` works both ways: it brings the number of bytes offered and may be lowered to tell the
// caller about a limit. A length of zero is accepted with a warning before `data` is looked at, so
// null data is fine in that case.
int LookupContext::addAnalyzeInfo(ANALYZE_INFO_ID id, const void* data, uint32_t* length) {
  if (!length)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Invalid data length.");
  if (*length == 0) {
    NAVR_WARNING(m_log, "data length is zero.");
    return NAVR_OK;
  }
  if (!data)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Invalid data string.");
  if (!isAnalyzeInfoId(id))
    return NAVR_E_INVALID_PARAM;

  return id == ANALYZE_INFO_ID_URL_INFO ? _setUrl(data, *length) : _appendContent(data, *length);
}

// The URL must come in one piece, and a second one is refused until reset. One that is too long is
// not stored in part; `length` then reports the capacity instead. With a buffer of 2000 bytes and
// 3000 offered, nothing is copied, `length` becomes 2000 and the call fails.
int LookupContext::_setUrl(const void* data, uint32_t& length) {
  NAVR_STEP_OF("addAnalyzeInfo");
  if (!m_url.isEmpty())
    return NAVR_E_ALREADY_EXISTS;
  if (length > m_url.size()) {
    NAVR_DETAIL(m_log, "URL is too long. URL Buffer Size: %u, Actual URL Size:%u", m_url.size(),
                length);
    length = m_url.size();
    return NAVR_E_URL_TOO_LONG;
  }

  m_url.append(data, length);
  return NAVR_OK;
}

// Content may come in several pieces, and the last may be taken only in part. With 100 bytes of
// capacity, 90 used and 30 offered, 10 are copied, `length` becomes 10 and the call succeeds. The
// next piece fails and leaves `length` alone, so callers must compare `length` with what they
// offered.
int LookupContext::_appendContent(const void* data, uint32_t& length) {
  NAVR_STEP_OF("addAnalyzeInfo");
  if (m_content.room() == 0)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, NAVR_E_CONTENT_FULL,
                        "Already out of space to keep page content");

  length = std::min(length, m_content.room());
  m_content.append(data, length);
  return NAVR_OK;
}

int LookupContext::doAnalyze() {
  if (!m_pMetaInfo)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Fail to Analyze. Reason: Meta Info is NULL.");

  // setRawInfo refuses an empty buffer, so its result tells whether the request has that part;
  // either part alone is enough. The views are taken here, after the buffers are filled, because a
  // view copies the length and would miss bytes appended later.
  const bool hasContent =
      m_pMetaInfo->setRawInfo(ANALYZE_INFO_ID_PAGE_CONTENT_INFO, m_content.view()) == NAVR_OK;
  const bool hasUrl = m_pMetaInfo->setRawInfo(ANALYZE_INFO_ID_URL_INFO, m_url.view()) == NAVR_OK;
  if (!hasContent && !hasUrl)
    return NAVR_FAIL(m_log, NAVR_E_NOTHING_TO_ANALYZE,
                     "Failed to do analyze since both URL and page content are invalid");

  const int rc = m_pAgentMgr->doAnalyze(m_pMetaInfo.get());
  // A time-out keeps a code of its own, while other failures share one. AGENT_MGR_UNKNOWN_RESULT
  // (4) and AGENT_MGR_KNOWN_RESULT (5) both pass as success, so callers must read the result to
  // tell them apart.
  if (rc == AGENT_MGR_E_TIMEOUT)
    return NAVR_FAIL(m_log, NAVR_E_ANALYZE_TIMEOUT,
                     "Failed to Analyze in Agent Manager due to analyze timeout");
  if (rc < AGENT_MGR_OK)
    return NAVR_FAIL(m_log, NAVR_E_ANALYZE_FAILED, "Failed to Analyze in Agent Manager. errno: %d.",
                     rc);
  return NAVR_OK;
}

const RESULT_INFO* LookupContext::getResult() {
  return m_pAgentMgr ? m_pAgentMgr->getResult() : nullptr;
}

// The views in MetaInfo are dropped before the buffers they point into are emptied. If the manager
// fails to reset, the buffers keep their text. The memory and the context's identifier are kept
// for the next request.
int LookupContext::reset() {
  if (!m_pMetaInfo)
    return NAVR_FAIL(m_log, NAVR_E_META_INFO_RESET,
                     "Failed to reset Meta Info in Context object. m_pMetaInfo is NULL");
  m_pMetaInfo->resetAll();
  if (const int rc = m_pAgentMgr->reset(); rc < AGENT_MGR_OK)
    return NAVR_FAIL(m_log, NAVR_E_AGENT_RESET, "Failed to reset Agent Manager. errno: %d.", rc);

  m_content.clear();
  m_url.clear();
  return NAVR_OK;
}

}  // namespace QV::Infra
