#include "InstanceFactory.h"

#include <new>

#include "ContextFactory.h"
#include "Instance.h"
#include "Released.h"
#include "ResourceManagerFactory.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createInstance(NAVR_LOG_DEVICE* log, const NAVR_INSTANCE_CREATE_PARAM* param,
                   uint32_t paramSize, IInstance** instance) {
  constexpr uint32_t kParamSize = sizeof *param;
  if (!instance)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, ppInstance = NULL.");
  if (!param)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, psCreateParam = NULL.");
  if (paramSize != kParamSize)
    return NAVR_FAIL(log, NAVR_E_SIZE_MISMATCH, "Invalid ui32CreateParamSize (%u), should be %u.",
                     paramSize, kParamSize);
  if (!param->engine)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM,
                     "Invalid parameter, psCreateParam->pIEngine = NULL.");

  ResourceManagerFactory managerFactory = createResourceManager;
  if (param->createResourceManager) {
    NAVR_DETAIL(log, "Using custom resource operator factory function.");
    managerFactory = param->createResourceManager;
  }
  ContextFactory contextFactory = createContext;
  if (param->createContext) {
    NAVR_DETAIL(log, "Using custom context factory function.");
    contextFactory = param->createContext;
  }

  *instance = nullptr;
  Released<Instance> created(new (std::nothrow) Instance);
  if (!created)
    return NAVR_FAIL(log, NAVR_E_NO_MEMORY, "Failed to create instance object.");
  NAVR_PROGRESS(log, "Instance object is created.");
  if (const int rc = created->init(log, param->engine, contextFactory, managerFactory);
      rc < NAVR_OK)
    return NAVR_FAIL(log, NAVR_E_CREATE_FAILED, "Failed to initialize Instance object. errno: %d.",
                     rc);

  *instance = created.release();
  return NAVR_OK;
}

}  // namespace QV::App
