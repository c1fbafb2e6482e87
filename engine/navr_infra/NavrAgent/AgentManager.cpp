/*
 * Creates the agents and asks them in turn to rate a URL until one gives a known result. `init`
 * must succeed before `doAnalyze`, which takes the scan mode and timeout from the instance's
 * option and passes each suitable agent through `_askAgent`. That runs the agent, fetches its
 * answer and merges it into `m_result`. Skips and unknown answers move on to the next agent, while
 * errors end the analysis. `reset` clears the agents, the result and the shared data between
 * analyses, and `release` ends the agents and then the manager.
 */
#include "AgentManager.h"

#include "deadline.h"
#include "navr_log.h"
#include "url_info.h"

namespace QV::Infra {
namespace {

constexpr uint32_t kMaxAgentScore = 100;

// All three conditions must hold. An unrated score with two categories is not "unknown" and goes
// on to the range checks. The count is tested before `categories[0]` is read.
bool isUnknown(const RESULT_INFO& result) {
  return result.score == NAVR_SCORE_UNRATED && result.categoryCount == 1 &&
         result.categories[0] == NAVR_CATEGORY_UNRATED;
}

// Copies field by field, and stops at the first value that is out of range.
bool copyWhileValid(const RESULT_INFO& from, RESULT_INFO& to) {
  // The count must be in range before copyCategories uses it. Fields copied before a later test
  // fails stay in `to`.
  if (from.categoryCount < 1 || from.categoryCount > NAVR_MAX_CATEGORIES)
    return false;
  to.categoryCount = from.categoryCount;
  if (!copyCategories(from, to))
    return false;
  if (from.confidenceLevel > kMaxConfidenceLevel)
    return false;
  to.confidenceLevel = from.confidenceLevel;
  // The limit itself is allowed: 100 passes and 101 is refused.
  if (from.score > kMaxAgentScore)
    return false;
  to.score = from.score;
  to.resultCode = from.resultCode;
  return true;
}

}  // namespace

int AgentManager::init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo,
                       AgentFactory createAgent) {
  m_log = log;
  if (!instanceInfo)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_MGR_E_INVALID_PARAM,
                        "Invalid parameter, pInstanceInfo is NULL.");
  if (!createAgent)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_MGR_E_INVALID_PARAM,
                        "Invalid parameter, pCreateAgentFunc is NULL.");
  m_option = instanceInfo->getOptionInfo();
  if (!m_option)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_MGR_E_OPTION,
                        "InstanceOption from Instance object is NULL.");

  // IDs start at 1, so ID 1 uses slot 0. `doAnalyze` walks the slots in order, which makes the ID
  // also the agent's turn. If a creation fails, the agents made so far stay in their slots for
  // `release` to end.
  for (const AGENT_ID id : {AGENT_ID_KRVNCAT, AGENT_ID_DOMCAT}) {
    AGENT_INFO& entry = m_agents[id - 1];
    entry.id = id;
    if (const int rc = _createAgent(entry, instanceInfo, createAgent); rc < AGENT_MGR_OK)
      return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CREATE, "Failed to create Agent. errno: %d.", rc);
  }
  NAVR_PROGRESS(m_log, "Success to create all Agents.");
  return AGENT_MGR_OK;
}

int AgentManager::_createAgent(AGENT_INFO& entry, IInstanceInfo* instanceInfo,
                               AgentFactory createAgent) {
  NAVR_PROGRESS(m_log, "Start to create Agent. ID: %d", entry.id);
  if (const int rc = createAgent(m_log, instanceInfo, entry.id, &entry.agent); rc < AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CREATE,
                     "Failed to create Agent. errno: %d. AgentID: %d", rc, entry.id);
  if (!entry.agent)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CREATE,
                     "Fail to create Agent ID: %d. Returned Agent is NULL", entry.id);
  // The agent is already stored in its entry here, so a failed reset does not lose it; `release`
  // will still find it.
  if (const int rc = entry.agent->reset(); rc < AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT,
                     "Failed to reset Agent result info. errno: %d. AgentID: %d", rc, entry.id);

  NAVR_PROGRESS(m_log, "Success to create Agent. ID: %d", entry.id);
  return AGENT_MGR_OK;
}

// Stops at the first agent that fails to release, and the manager then stays alive. Calling again
// is possible, since entries already emptied are passed over.
int AgentManager::release() {
  NAVR_PROGRESS(m_log, "Start to release Agents controlled by Agent Manager.");
  for (AGENT_INFO& entry : m_agents) {
    NAVR_PROGRESS(m_log, "Release Agent ID: %d.", entry.id);
    if (!entry.agent)
      NAVR_PROGRESS(m_log, "Agent is already released. AgentID: %d", entry.id);
    else if (const int rc = _destroyAgent(entry); rc < AGENT_MGR_OK)
      return NAVR_FAIL(m_log, rc, "Failed to release Agent. errno: %d. AgentID: %d", rc, entry.id);
  }
  NAVR_PROGRESS(m_log, "Success to release Agents controlled by Agent Manager.");

  // The manager must have been created with `new`; no member may be used past this line.
  delete this;
  return AGENT_MGR_OK;
}

int AgentManager::_destroyAgent(AGENT_INFO& entry) {
  if (const int rc = entry.agent->release(); rc < AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_DESTROY,
                     "Failed to destroy Agent. errno: %d. AgentID: %d", rc, entry.id);
  // Emptying the entry keeps a repeated `release` from ending the same agent twice. It comes after
  // the failure log, which needs the ID.
  entry = {};
  return AGENT_MGR_OK;
}

// Slots without an ID are ignored, but an ID without an agent is an error. The manager's own
// result and shared data are cleared only once every agent has been reset.
int AgentManager::reset() {
  for (const AGENT_INFO& entry : m_agents) {
    if (entry.id == AGENT_ID_NONE)
      continue;
    if (!entry.agent)
      return AGENT_MGR_E_NO_AGENT;
    if (const int rc = entry.agent->reset(); rc < AGENT_OK)
      return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT,
                       "Failed to reset Agent working space. errno: %d. AgentID: %d", rc, entry.id);
  }

  resetResultInfo(&m_result);
  m_shareInfo = {};
  return AGENT_MGR_OK;
}

int AgentManager::doAnalyze(MetaInfo* metaInfo) {
  if (!metaInfo)
    return NAVR_FAIL(m_log, AGENT_MGR_E_INVALID_PARAM, "Fail to analyze due to NULL MetaInfo");
  fillURLInfo(m_log, *metaInfo, m_normalizedUrl);

  NAVR_SCAN_MODE_ID scanMode = 0;
  if (const int rc = m_option->getScanMode(&scanMode); rc < NAVR_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_OPTION,
                     "Failed to get instance scan mode in Agent Manager. errno: %d.", rc);

  uint32_t timeout = 0;
  m_option->getTimeout(&timeout);
  // One deadline is set before the loop, so the agents share a single time budget.
  timeval deadline;
  getExpireTime(&deadline, timeout);
  NAVR_DETAIL(m_log, "Navre analyze timeout is %u milliseconds", timeout);
  NAVR_DETAIL(m_log, "expire time is %u.%u ", static_cast<uint32_t>(deadline.tv_sec),
              static_cast<uint32_t>(deadline.tv_usec));

  bool wereAllSkipped = true;
  for (const AGENT_INFO& entry : m_agents) {
    // An agent takes part up to and including its highest scan mode: with 1 it is passed over in
    // mode 2 and asked in mode 1. Agents passed over here leave `wereAllSkipped` true.
    if (entry.id == AGENT_ID_NONE || entry.highestScanMode < scanMode)
      continue;
    const int outcome = _askAgent(entry, *metaInfo);
    if (outcome < AGENT_MGR_OK)
      return outcome;
    // Comes before the deadline test, so a known result counts even if it arrives late.
    if (outcome == AGENT_MGR_KNOWN_RESULT)
      return AGENT_MGR_OK;

    // Time is checked only between agents; a running one is not interrupted. With a timeout of
    // 500, an agent that returns an unknown result after 600 milliseconds ends the analysis here,
    // even if it was the last.
    if (isTimeout(deadline))
      return NAVR_FAIL_AT(m_log, NAVR_LEVEL_PROGRESS, AGENT_MGR_E_TIMEOUT,
                          "Failed to analyze on Agent %d due to exceed analyze Timeout %u",
                          entry.id, timeout);
    if (outcome == AGENT_SKIPPED)
      NAVR_PROGRESS(m_log, "skip Agent %d. errno: %d.", entry.id, outcome);
    else
      wereAllSkipped = false;
  }

  // Set when no agent gave an answer, which tells this case apart from agents that answered
  // "unknown". It is added with OR, so the other bits of the code survive.
  if (wereAllSkipped)
    m_result.resultCode |= NAVR_RESULT_CODE_ALL_SKIPPED;
  return AGENT_MGR_OK;
}

// Returns an error below AGENT_MGR_OK, AGENT_SKIPPED, or the known or unknown outcome. `doAnalyze`
// compares them all in one int, so their values must stay distinct.
int AgentManager::_askAgent(const AGENT_INFO& entry, const MetaInfo& metaInfo) {
  NAVR_STEP_OF("doAnalyze");
  const int rc = _doAnalyzeInAgent(entry, metaInfo);
  if (rc < AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT, "Failed to analyze in Agent. errno: %d.", rc);
  if (rc == AGENT_SKIPPED)
    return rc;

  const RESULT_INFO* answer = entry.agent->getResult();
  if (!answer)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CALL,
                     "Failed to get Agent analyze result due to NULL pointer. Agent %d.", entry.id);
  const int outcome = _consolidateResultInfo(*answer);
  if (outcome < AGENT_MGR_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT,
                     "Failed to consolidate Agent analyze result. Agent %d. errno: %d.", entry.id,
                     outcome);

  if (outcome == AGENT_MGR_KNOWN_RESULT)
    NAVR_PROGRESS(m_log, "Agent %d got known result, skip all the other agents", entry.id);
  else
    NAVR_PROGRESS(m_log, "Agent %d got unknown result, go on to the next agent", entry.id);
  return outcome;
}

int AgentManager::_doAnalyzeInAgent(const AGENT_INFO& entry, const MetaInfo& metaInfo) {
  if (!entry.agent)
    return NAVR_FAIL(m_log, AGENT_MGR_E_NO_AGENT,
                     "Fail to analyze in Agent due to Invalid Agent information");
  // A missing resource only skips the agent, so the others still get their turn. releaseResource
  // is not called, as nothing was obtained.
  if (const int rc = entry.agent->getResource(); rc < AGENT_OK)
    return NAVR_FAIL(
        m_log, AGENT_SKIPPED,
        "Failed to analyze in Agent due to unable to get resource. Skip it. Agent ID: %d, errno: %d.",
        entry.id, rc);

  // Errors are kept here and not returned at once, so that releaseResource below runs after each
  // doAnalyze call.
  int outcome = AGENT_OK;
  // Every agent gets the same `m_shareInfo`, so what one leaves there is visible to the next.
  if (const int rc = entry.agent->doAnalyze(&metaInfo, &m_shareInfo); rc < AGENT_OK)
    outcome = NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CALL,
                        "Failed to analyze in Agent. Agent ID: %d, errno: %d.", entry.id, rc);
  else if (rc == AGENT_DECLINED || rc == AGENT_SKIPPED)
    outcome = NAVR_FAIL_AT(m_log, NAVR_LEVEL_WARNING, AGENT_SKIPPED,
                           "Skip to analyze in Agent ID: %d, errno: %d.", entry.id, rc);

  // A failed release replaces the outcome, even that of a successful analysis.
  if (const int rc = entry.agent->releaseResource(); rc < AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_MGR_E_AGENT_CALL,
                     "Failed to release resource after analyzing. Agent ID: %d, errno: %d.",
                     entry.id, rc);
  return outcome;
}

int AgentManager::_consolidateResultInfo(const RESULT_INFO& answer) {
  // Tested before the copy, so an unknown answer leaves `m_result` as it was.
  if (isUnknown(answer))
    return AGENT_MGR_UNKNOWN_RESULT;
  if (!copyWhileValid(answer, m_result))
    return NAVR_FAIL(m_log, AGENT_MGR_E_INVALID_RESULT, "Invalid agent Analyze Result");
  return AGENT_MGR_KNOWN_RESULT;
}

}  // namespace QV::Infra
