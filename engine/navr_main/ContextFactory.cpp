/*
 * Builds the lookup context that serves requests. It checks the creation parameters, chooses the
 * factory of the agent manager, and hands that to the context's `init`. The name is applied last,
 * to a context that already works. Once creation has begun, a failure leaves null in `*context`.
 */
#include "ContextFactory.h"

#include <new>

#include "AgentManagerFactory.h"
#include "LookupContext.h"
#include "Released.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createContext(NAVR_LOG_DEVICE* log, const NAVR_CONTEXT_CREATE_PARAM* param, uint32_t paramSize,
                  ILookupContext** context) {
  // Only the type is used here, so a null `param` does no harm before it is tested.
  constexpr uint32_t kParamSize = sizeof *param;
  if (!param)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter psCreateParam.");
  // An exact match is required, since the fields below are read by this build's layout.
  if (paramSize != kParamSize)
    return NAVR_FAIL(log, NAVR_E_SIZE_MISMATCH, "Invalid ui32CreateParamSize (%u), should be %u.",
                     paramSize, kParamSize);
  if (!param->instanceInfo)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter pInstanceInfo.");

  AgentManagerFactory managerFactory = createAgentMgrInstance;
  // Both the pointer and the function pointer behind it may be null; either case keeps the
  // default.
  if (param->createAgentManager && *param->createAgentManager) {
    NAVR_DETAIL(log, "Using custom resource operator factory function.");
    managerFactory = *param->createAgentManager;
  }

  *context = nullptr;
  // A failed `init` destroys the context through its own `release` when this owner goes out of
  // scope.
  Released<LookupContext> created(new (std::nothrow) LookupContext);
  if (!created)
    return NAVR_FAIL(log, NAVR_E_NO_MEMORY, "Failed to create context object.");
  if (const int rc = created->init(log, param->instanceInfo, managerFactory); rc < NAVR_OK)
    return NAVR_FAIL(log, NAVR_E_CREATE_FAILED, "Failed to create context object. errno: %d.", rc);
  if (param->name)
    created->setContextName(param->name);

  NAVR_PROGRESS(log, "Success to create context object.");
  *context = created.release();
  return NAVR_OK;
}

}  // namespace QV::App
