#pragma once

#include <array>

#include "IAgentManager.h"
#include "zirk_url.h"

namespace QV::Infra {

// Asks the page-content agent and then the domain agent, and stops at the first that knows the
// answer. An agent that declines, or whose pattern is missing or being swapped, is skipped.
class AgentManager final : public IAgentManager {
 public:
  int init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo, AgentFactory createAgent);

  const RESULT_INFO* getResult() override { return &m_result; }
  int doAnalyze(MetaInfo* metaInfo) override;
  int release() override;
  int reset() override;

 private:
  struct AGENT_INFO {
    AGENT_ID id = AGENT_ID_NONE;
    NAVR_SCAN_MODE_ID highestScanMode = kHighestScanMode;
    IAgentBase* agent = nullptr;  // Owned.
  };

  int _createAgent(AGENT_INFO& entry, IInstanceInfo* instanceInfo, AgentFactory createAgent);
  int _destroyAgent(AGENT_INFO& entry);

  // AGENT_SKIPPED, AGENT_MGR_UNKNOWN_RESULT, AGENT_MGR_KNOWN_RESULT or a failure.
  int _askAgent(const AGENT_INFO& entry, const MetaInfo& metaInfo);
  int _doAnalyzeInAgent(const AGENT_INFO& entry, const MetaInfo& metaInfo);
  int _consolidateResultInfo(const RESULT_INFO& answer);

  NAVR_LOG_DEVICE* m_log = nullptr;
  const IOption* m_option = nullptr;
  std::array<AGENT_INFO, 2> m_agents;
  RESULT_INFO m_result = kUnknownResult;
  SHARE_INFO m_shareInfo = {};
  // The meta information points into this, also after the analysis.
  ZIRK_NORMALIZED_URL_INFO m_normalizedUrl = {};
};

}  // namespace QV::Infra
