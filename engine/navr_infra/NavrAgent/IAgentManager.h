#pragma once

#include "IAgentBase.h"

namespace QV::Infra {

// The results of an agent manager and of its factory.
enum : int {
  AGENT_MGR_OK = NAVR_OK,
  AGENT_MGR_UNKNOWN_RESULT = 4,
  AGENT_MGR_KNOWN_RESULT = 5,
  AGENT_MGR_E_INVALID_PARAM = -1,
  AGENT_MGR_E_OPTION = -2,
  AGENT_MGR_E_CREATE = -3,
  AGENT_MGR_E_AGENT = -4,
  AGENT_MGR_E_AGENT_CREATE = -7,
  AGENT_MGR_E_AGENT_DESTROY = -8,
  AGENT_MGR_E_AGENT_CALL = -9,
  AGENT_MGR_E_NORMALIZE = -10,
  AGENT_MGR_E_PRIVATE_IP = -11,
  AGENT_MGR_E_NO_HOST = -12,
  AGENT_MGR_E_INVALID_RESULT = -13,
  AGENT_MGR_E_NO_AGENT = -14,
  AGENT_MGR_E_TIMEOUT = -15,
};

// Runs a context's agents over a request and keeps the result.
class IAgentManager {
 public:
  virtual const RESULT_INFO* getResult() = 0;

  // Also fills in the normalised URL of `metaInfo`, whose text stays with the manager.
  virtual int doAnalyze(MetaInfo* metaInfo) = 0;

  virtual int release() = 0;
  virtual int reset() = 0;
  virtual ~IAgentManager() = default;
};

struct _tagNAVR_AGENT_MANAGER_CREATE_PARAM {
  IInstanceInfo* instanceInfo;
  const AgentFactory* createAgent;  // Null, or pointing at null, for the usual one.
};
using NAVR_AGENT_MANAGER_CREATE_PARAM = _tagNAVR_AGENT_MANAGER_CREATE_PARAM;
static_assert(sizeof(void*) != 4 || sizeof(NAVR_AGENT_MANAGER_CREATE_PARAM) == 8);

using AgentManagerFactory = int (*)(NAVR_LOG_DEVICE* log,
                                    const NAVR_AGENT_MANAGER_CREATE_PARAM* param,
                                    uint32_t paramSize, IAgentManager** manager);

}  // namespace QV::Infra
