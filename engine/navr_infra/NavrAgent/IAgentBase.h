#pragma once

#include "IInstanceInfo.h"
#include "MetaInfo.h"
#include "navr_log_device.h"
#include "result_info.h"

namespace QV::Infra {

enum AGENT_ID : int {
  AGENT_ID_NONE = 0,
  AGENT_ID_KRVNCAT = 1,  // Classifies the page.
  AGENT_ID_DOMCAT = 2,   // Classifies the host name.
};

// The results of an agent and of its factory.
enum : int {
  AGENT_OK = NAVR_OK,
  AGENT_DECLINED = 2,
  AGENT_SKIPPED = 3,  // The manager treats these two alike.
  AGENT_FAILED = 0,
  AGENT_E_NOT_READY = -1,
  AGENT_E_UNKNOWN_ID = -2,
  AGENT_E_INVALID_PARAM = -3,
  AGENT_E_INCOMPLETE_INSTANCE = -4,
  AGENT_E_INIT = -6,
  AGENT_E_CLASSIFIER_INIT = -7,
  AGENT_E_NULL = -8,  // Something that should be there is not, such as memory.
};

// Where the agents of one request may leave findings for one another.
struct SHARE_INFO {
  uint32_t words[3];
};

// One way of classifying a request. An agent belongs to one context.
class IAgentBase {
 public:
  // Borrows the agent's pattern, and so holds up any swap, until `releaseResource`. After a
  // failure nothing is held and the agent is skipped.
  virtual int getResource() = 0;
  virtual int releaseResource() = 0;

  // AGENT_OK once `getResult` holds an answer, which may be the unknown result.
  virtual int doAnalyze(const MetaInfo* metaInfo, SHARE_INFO* shareInfo) = 0;

  virtual const RESULT_INFO* getResult() = 0;
  virtual int release() = 0;
  virtual int reset() = 0;
  virtual ~IAgentBase() = default;
};

using AgentFactory = int (*)(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo, AGENT_ID id,
                             IAgentBase** agent);

}  // namespace QV::Infra
