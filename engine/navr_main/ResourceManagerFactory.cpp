#include "ResourceManagerFactory.h"

#include <new>

#include "Released.h"
#include "ResourceManager.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createResourceManager(NAVR_LOG_DEVICE* log, const NAVR_RESOURCE_MANAGER_CREATE_PARAM* param,
                          uint32_t paramSize, IResourceManager** manager) {
  constexpr uint32_t kParamSize = sizeof *param;
  if (!manager)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, ppResourceManager = NULL.");
  if (!param)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, psCreateParam = NULL.");
  if (paramSize != kParamSize)
    return NAVR_FAIL(log, NAVR_E_SIZE_MISMATCH, "Invalid ui32CreateParamSize (%u), should be %u.",
                     paramSize, kParamSize);
  if (!param->instanceInfo)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM,
                     "Invalid parameter, psCreateParam->pInstanceInfo = NULL.");

  *manager = nullptr;
  Released<ResourceManager> created(new (std::nothrow) ResourceManager);
  if (!created)
    return NAVR_FAIL(log, NAVR_E_NO_MEMORY, "Failed to create resource manager instance.");
  NAVR_PROGRESS(log, "Resource manager is created.");
  if (const int rc = created->init(log, param->instanceInfo); rc < NAVR_OK)
    return NAVR_FAIL(log, NAVR_E_CREATE_FAILED,
                     "Failed to initialize resource manager instance, error code = %d", rc);

  *manager = created.release();
  return NAVR_OK;
}

}  // namespace QV::App
