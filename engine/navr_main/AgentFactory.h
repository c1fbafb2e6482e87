/*
 * Declares the default agent factory, which `createAgentMgrInstance` falls back on.
 */
#pragma once

#include "IAgentBase.h"

namespace QV::App {

int createAgentInstance(NAVR_LOG_DEVICE* log, Infra::IInstanceInfo* instanceInfo,
                        Infra::AGENT_ID id, Infra::IAgentBase** agent);

}  // namespace QV::App
