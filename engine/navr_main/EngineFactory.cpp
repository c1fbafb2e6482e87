/*
 * Creates the engine and initializes it before handing it over. After success the caller owns it;
 * if creation or initialization fails, `*ppEngine` is null.
 */
#include "EngineFactory.h"

#include <new>

#include "Engine.h"
#include "Released.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

int createEngine(NAVR_LOG_DEVICE* log, IEngine** ppEngine) {
  if (!ppEngine)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, ppEngine = NULL.");

  *ppEngine = nullptr;
  // Calls the engine's `release` if `init` fails, so a half-initialized engine does not leak.
  Released<Engine> created(new (std::nothrow) Engine);
  if (!created)
    return NAVR_FAIL(log, NAVR_E_NO_MEMORY, "Failed to create engine instance.");
  if (const int rc = created->init(log); rc < NAVR_OK)
    return NAVR_FAIL(log, NAVR_E_CREATE_FAILED, "Failed to initialize Engine object. errno: %d.",
                     rc);

  NAVR_PROGRESS(log, "Engine instance is created.");
  *ppEngine = created.release();
  return NAVR_OK;
}

}  // namespace QV::App
