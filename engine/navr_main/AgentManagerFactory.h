/*
 * Declares the factory of agent managers, which `createContext` uses by default.
 */
#pragma once

#include "IAgentManager.h"

namespace QV::App {

int createAgentMgrInstance(NAVR_LOG_DEVICE* log,
                           const Infra::NAVR_AGENT_MANAGER_CREATE_PARAM* param, uint32_t paramSize,
                           Infra::IAgentManager** manager);

}  // namespace QV::App
