/*
 * Makes the agent that an identifier stands for and initializes it before the caller sees it. A
 * caller gets either a ready agent or an error code, and `*agent` is written only on success.
 */
#include "AgentFactory.h"

#include <new>

#include "DomcatAgent.h"
#include "KrvncatAgent.h"
#include "Released.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createAgentInstance(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo, AGENT_ID id,
                        IAgentBase** agent) {
  NAVR_DETAIL(log, "start to create Agent Instance");
  if (!instanceInfo)
    return NAVR_FAIL(log, AGENT_E_INVALID_PARAM, "Invalid parameter, pInstanceInfo is NULL.");

  // Until ownership passes to the caller, a return destroys the agent through its own `release`,
  // for instance when `init` fails.
  Released<AgentBase> created;
  if (id == AGENT_ID_KRVNCAT)
    created.reset(new (std::nothrow) KrvncatAgent(id));
  else if (id == AGENT_ID_DOMCAT)
    created.reset(new (std::nothrow) DomcatAgent(id));
  else
    return NAVR_FAIL(log, AGENT_E_UNKNOWN_ID, "Unknown AGENTID");
  // The non-throwing `new` reports exhausted memory as null.
  if (!created)
    return NAVR_FAIL(log, AGENT_E_NULL, "Failed to create Agent object due to return NULL.");
  if (const int rc = created->init(log, instanceInfo); rc < AGENT_OK)
    return NAVR_FAIL(log, AGENT_E_INIT, "Failed to initialize Agent object. errno: %d.", rc);

  *agent = created.release();
  NAVR_DETAIL(log, "success to create Agent Instance");
  return AGENT_OK;
}

}  // namespace QV::App
