/*
 * Declares the engine's factory, whose caller owns the result.
 */
#pragma once

#include "IEngine.h"

namespace QV::App {

int createEngine(NAVR_LOG_DEVICE* log, Infra::IEngine** ppEngine);

}  // namespace QV::App
