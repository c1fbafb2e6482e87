/*
 * Gives resource handlers their common setup, self-deletion and a default for sub-resources, which
 * is to have none.
 */
#include "HandlerBase.h"

#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int HandlerBase::init(NAVR_LOG_DEVICE* log, ResourceHandlerFactory createResourceHandler) {
  // Tested before any member is set, so a refused call changes nothing.
  if (!createResourceHandler)
    return NAVR_FAIL(log, HANDLER_E_INVALID_PARAM,
                     "Invalid parameter, pCreateResourceHandlerFunc = NULL");
  m_log = log;
  m_createResourceHandler = createResourceHandler;
  return HANDLER_OK;
}

int HandlerBase::release() {
  // Requires a handler made with `new`.
  delete this;
  return HANDLER_OK;
}

// `ResourceManager` calls this while it swaps the handler in, and treats any result but NAVR_OK as
// a failed swap.
int HandlerBase::registerSubResource(IResourceManager* manager) {
  return manager ? HANDLER_OK : HANDLER_E_INVALID_PARAM;
}

int HandlerBase::unregisterSubResource(IResourceManager* manager) {
  return manager ? HANDLER_OK : HANDLER_E_INVALID_PARAM;
}

}  // namespace QV::App
