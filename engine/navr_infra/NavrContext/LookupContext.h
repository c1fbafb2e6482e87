#pragma once

#include <memory>

#include "AnalyzeBuffer.h"
#include "ILookupContext.h"

namespace QV::Infra {

// Holds a request's bytes. Its buffers are sized by the instance's options as they stand at `init`,
// and nothing is allocated after that.
class LookupContext final : public ILookupContext {
 public:
  ~LookupContext() override;

  int init(NAVR_LOG_DEVICE* log, IInstanceInfo* instanceInfo,
           AgentManagerFactory createAgentManager);
  int setContextName(const char* name);

  int getContextID() override { return m_id; }
  int setContextID(int id) override;
  const char* getContextName() override { return m_name; }
  MetaInfo* getMetaInfo() override { return m_pMetaInfo.get(); }
  int doAnalyze() override;
  const RESULT_INFO* getResult() override;
  int addAnalyzeInfo(ANALYZE_INFO_ID id, const void* data, uint32_t* length) override;
  int release() override;
  int reset() override;

 private:
  int _createBuffers(const IOption& option);
  int _createAgentManager(IInstanceInfo* instanceInfo, AgentManagerFactory createAgentManager);
  int _setUrl(const void* data, uint32_t& length);
  int _appendContent(const void* data, uint32_t& length);

  int m_id = kNoContextId;
  char m_name[NAVR_LOG_NAME_SIZE] = {};
  NAVR_LOG_DEVICE* m_log = nullptr;
  AnalyzeBuffer m_url;
  AnalyzeBuffer m_content;
  std::unique_ptr<MetaInfo> m_pMetaInfo;
  IAgentManager* m_pAgentMgr = nullptr;  // Owned.
};

}  // namespace QV::Infra
