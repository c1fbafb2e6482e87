/*
 * Ties an agent to its instance and manages its result and its end. `init` collects the option,
 * resource manager and converter from the instance, stops at the first one absent, clears the
 * result, and only then calls the derived class's `initAgent`, which can therefore rely on them
 * all. `reset` clears the result alone, so an agent can serve again without a new `init`.
 */
#include "AgentBase.h"

#include "navr_log.h"

namespace QV::Infra {

int AgentBase::init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo) {
  m_log = log;
  if (!instanceInfo)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_E_INVALID_PARAM,
                        "Invalid parameter, pInstanceInfo is NULL.");
  m_instanceInfo = instanceInfo;

  m_option = instanceInfo->getOptionInfo();
  if (!m_option)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_E_INCOMPLETE_INSTANCE,
                        "InstanceOption from InstanceInfo object is NULL.");
  m_resourceManager = instanceInfo->getResourceManager();
  if (!m_resourceManager)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_E_INCOMPLETE_INSTANCE,
                        "IResourceManager from InstanceInfo object is NULL.");
  m_converter = instanceInfo->getEncodingConverter();
  if (!m_converter || !m_converter->convert)
    return NAVR_FAIL_AT(m_log, NAVR_LEVEL_DETAIL, AGENT_E_INCOMPLETE_INSTANCE,
                        "EncodingConverter from InstanceInfo object is NULL.");

  resetResultInfo(&m_result);
  // Stricter than most checks here: a positive code from `initAgent` also counts as failure.
  if (const int rc = initAgent(log, instanceInfo); rc != AGENT_OK)
    return NAVR_FAIL(m_log, AGENT_E_CLASSIFIER_INIT,
                     "Failed to initialize Agent class, error code = %d", rc);
  return AGENT_OK;
}

// The agent must have been created with `new`, and nobody may touch it after this call.
int AgentBase::release() {
  delete this;
  return AGENT_OK;
}

int AgentBase::reset() {
  return resetResultInfo(&m_result);
}

}  // namespace QV::Infra
