#pragma once

#include "IAgentManager.h"
#include "MetaInfo.h"
#include "result_info.h"

namespace QV::Infra {

// The identifier of a context that is in no instance's table.
inline constexpr int kNoContextId = -1;

// Carries one request at a time, for one thread at a time. navreng.h describes the steps.
class ILookupContext {
 public:
  virtual int getContextID() = 0;
  virtual int setContextID(int id) = 0;  // Only once.
  virtual const char* getContextName() = 0;
  virtual MetaInfo* getMetaInfo() = 0;
  virtual int doAnalyze() = 0;
  virtual const RESULT_INFO* getResult() = 0;
  virtual int addAnalyzeInfo(ANALYZE_INFO_ID id, const void* data, uint32_t* length) = 0;
  virtual int release() = 0;
  virtual int reset() = 0;
  virtual ~ILookupContext() = default;
};

struct _tagNAVR_CONTEXT_CREATE_PARAM {
  IInstanceInfo* instanceInfo;
  const AgentManagerFactory* createAgentManager;  // Null, or pointing at null, for the usual one.
  const char* name;                               // May be null.
};
using NAVR_CONTEXT_CREATE_PARAM = _tagNAVR_CONTEXT_CREATE_PARAM;
static_assert(sizeof(void*) != 4 || sizeof(NAVR_CONTEXT_CREATE_PARAM) == 12);

using ContextFactory = int (*)(NAVR_LOG_DEVICE* log, const NAVR_CONTEXT_CREATE_PARAM* param,
                               uint32_t paramSize, ILookupContext** context);

}  // namespace QV::Infra
