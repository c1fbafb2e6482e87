#pragma once

#include <atomic>
#include <memory>

#include "IInstance.h"
#include "IInstanceInfo.h"
#include "InstanceOption.h"
#include "ListArray.h"
#include "cs_rwmutex.h"

namespace QV::Infra {

class Instance final : public IInstance, public IInstanceInfo {
 public:
  ~Instance() override;

  int init(NAVR_LOG_DEVICE* log, IEngine* engine, ContextFactory createContext,
           ResourceManagerFactory createResourceManager);

  int createContext(ILookupContext** context, NAVR_LOG_DEVICE** device) override;
  int destroyContext(ILookupContext* context) override;
  IResource* getResourceByType(NAVR_RESOURCE_TYPE type) override;
  int setResourceByType(NAVR_RESOURCE_TYPE type, IResourceHandler* handler,
                        IResourceHandler** previous, OptionSet* options) override;
  IOption* getOption() override { return m_option.get(); }
  int setEncodingConverter(const ENCODING_CONV_INFO* converter) override;
  int release() override;
  void applyOptions(const OptionSet& options) override;

  const ENCODING_CONV_INFO* getEncodingConverter() override;
  IResourceManager* getResourceManager() override { return m_pResourceMgr; }
  IOption* getOptionInfo() override { return m_option.get(); }

 private:
  int _createOption();
  int _createResourceManager(ResourceManagerFactory createResourceManager);
  int _checkOptionRecords(IResource& records, OptionSet* options);
  void _nameNextContext(char (&name)[NAVR_LOG_NAME_SIZE]);

  bool _hasContexts();
  int _insertToContextList(ILookupContext* context);
  int _RemoveFromContextList(ILookupContext* context);
  int _createMutexes();
  int _destroyMutexes();
  int _lockResourceExclusive();
  int _unlockResourceExclusive();

  IEngine* m_engine = nullptr;
  NAVR_LOG_DEVICE* m_log = nullptr;
  std::unique_ptr<InstanceOption> m_option;
  std::unique_ptr<EncodingConverter> m_converter;
  IResourceManager* m_pResourceMgr = nullptr;  // Owned.
  IResourceHandler* m_patternHandler = nullptr;

  ContextFactory m_createContext = nullptr;
  std::unique_ptr<Utility::ListArray<ILookupContext*>> m_pLookupContextList;
  CS_RWMUTEX* m_listLock = nullptr;
  std::atomic<int> m_contextCounter = 0;  // Numbers the names; unlike identifiers, never reused.
};

}  // namespace QV::Infra
