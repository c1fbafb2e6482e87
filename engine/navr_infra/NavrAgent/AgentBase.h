#pragma once

#include "IAgentBase.h"

namespace QV::Infra {

// What every agent has: its ties to the instance, all borrowed, and its result.
class AgentBase : public IAgentBase {
 public:
  // The manager, not the agent, remembers the identifier.
  explicit AgentBase(AGENT_ID) {}

  int init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo);

  const RESULT_INFO* getResult() override { return &m_result; }
  int release() override;
  int reset() override;

  // The last step of `init`; the members below are set by then.
  virtual int initAgent(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) = 0;

 protected:
  NAVR_LOG_DEVICE* m_log = nullptr;
  const ENCODING_CONV_INFO* m_converter = nullptr;
  IInstanceInfo* m_instanceInfo = nullptr;
  IOption* m_option = nullptr;
  RESULT_INFO m_result = {};
  IResourceManager* m_resourceManager = nullptr;
};

}  // namespace QV::Infra
