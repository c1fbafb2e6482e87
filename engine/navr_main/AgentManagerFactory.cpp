/*
 * Checks the creation parameters, picks the function that will make the agents, and builds an
 * initialized agent manager around it. The caller owns the manager after success and finds null in
 * `*manager` if creation or initialization fails.
 */
#include "AgentManagerFactory.h"

#include <new>

#include "AgentFactory.h"
#include "AgentManager.h"
#include "Released.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createAgentMgrInstance(NAVR_LOG_DEVICE* log, const NAVR_AGENT_MANAGER_CREATE_PARAM* param,
                           uint32_t paramSize, IAgentManager** manager) {
  // `sizeof` does not evaluate its operand, so this is valid even before the null test.
  constexpr uint32_t kParamSize = sizeof *param;
  if (!param)
    return NAVR_FAIL(log, AGENT_MGR_E_INVALID_PARAM, "Invalid parameter, psCreateParam = NULL.");
  // The size must match exactly, so a caller compiled with a different layout of the structure is
  // turned away before its fields are read.
  if (paramSize != kParamSize)
    return NAVR_FAIL(log, AGENT_MGR_E_INVALID_PARAM,
                     "Invalid ui32CreateParamSize (%u), should be %u.", paramSize, kParamSize);
  if (!param->instanceInfo)
    return NAVR_FAIL(log, AGENT_MGR_E_INVALID_PARAM,
                     "Invalid parameter, psCreateParam->pInstanceInfo = NULL.");

  AgentFactory agentFactory = createAgentInstance;
  // `createAgent` points to a function pointer, so both levels are tested before the default is
  // replaced.
  if (param->createAgent && *param->createAgent) {
    NAVR_DETAIL(log, "Using custom Agent factory function.");
    agentFactory = *param->createAgent;
  }

  *manager = nullptr;
  Released<AgentManager> created(new (std::nothrow) AgentManager);
  if (!created)
    return NAVR_FAIL(log, AGENT_MGR_E_CREATE, "Failed to create AgentManager object.");
  if (const int rc = created->init(log, param->instanceInfo, agentFactory); rc < AGENT_MGR_OK)
    return NAVR_FAIL(log, AGENT_MGR_E_CREATE,
                     "Failed to initialize AgentManager object. errno: %d.", rc);

  *manager = created.release();
  return AGENT_MGR_OK;
}

}  // namespace QV::App
