/*
 * Declares the factory of lookup contexts, whose caller owns the result.
 */
#pragma once

#include "ILookupContext.h"

namespace QV::App {

int createContext(NAVR_LOG_DEVICE* log, const Infra::NAVR_CONTEXT_CREATE_PARAM* param,
                  uint32_t paramSize, Infra::ILookupContext** context);

}  // namespace QV::App
