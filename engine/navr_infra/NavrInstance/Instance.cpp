#include "Instance.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>

#include "Released.h"
#include "allocate_list.h"
#include "cs_result.h"
#include "navr_log.h"

namespace QV::Infra {
namespace {

constexpr int kMaxContexts = 1000;

struct ContextListMessages {
  static constexpr char kOutOfMemory[] =
      "Fail to allocate Context List in Instance due to out of Memory Exception. %s";
  static constexpr char kListArray[] =
      "Fail to allocate Context List in Instance due to ListArrayException. %s";
  static constexpr char kException[] =
      "Fail to allocate Context List in Instance due to Exception. %s";
  static constexpr char kBadAlloc[] =
      "Fail to allocate Context List in Instance due to failed to allocate memory for ListArray.";
  static constexpr char kUnexpected[] =
      "Fail to allocate Context List in Instance due to unexpected exception";
};

}  // namespace

Instance::~Instance() {
  NAVR_DETAIL(m_log, "delete context list");
  m_pLookupContextList.reset();
  NAVR_DETAIL(m_log, "delete resource Manager");
  if (m_pResourceMgr && m_pResourceMgr->release() < NAVR_OK)
    NAVR_ERROR(m_log, "Failed to release resource Manager");
  NAVR_DETAIL(m_log, "delete instance option");
}

int Instance::init(NAVR_LOG_DEVICE* log, IEngine* engine, ContextFactory createContext,
                   ResourceManagerFactory createResourceManager) {
  m_log = log;
  NAVR_PROGRESS(m_log, "Start to Initialize instance Object");
  m_converter.reset(new (std::nothrow) EncodingConverter);
  if (!m_converter)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Fail to create Encoding Converter.");

  if (!engine)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Invalid parameter, pIEngine is NULL.");
  m_engine = engine;
  if (const int rc = _createOption(); rc < NAVR_OK)
    return rc;

  if (!createResourceManager)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Invalid parameter,pCreateResourceManagerFunc = NULL.");
  if (!createContext)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM, "Invalid parameter, pCreateContextFunc = NULL.");
  m_createContext = createContext;
  if (const int rc = _createResourceManager(createResourceManager); rc < NAVR_OK)
    return rc;

  if (_createMutexes() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to create R/W mutexes");
  if (const int rc = allocateList<ContextListMessages>(m_pLookupContextList, kMaxContexts, m_log);
      rc < NAVR_OK)
    return rc;

  NAVR_PROGRESS(m_log, "Finish to instance Object");
  return NAVR_OK;
}

int Instance::_createOption() {
  NAVR_STEP_OF("init");
  m_option.reset(new (std::nothrow) InstanceOption);
  if (!m_option)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Fail to create Instance Option.");
  if (const int rc = m_option->useEngineOption(m_engine->getOption()); rc < NAVR_OK)
    return NAVR_FAIL(m_log, rc, "Fail to apply Engine Options as Instance Options. errno: %d.", rc);
  return NAVR_OK;
}

int Instance::_createResourceManager(ResourceManagerFactory createResourceManager) {
  NAVR_STEP_OF("init");
  const NAVR_RESOURCE_MANAGER_CREATE_PARAM param = {this};
  if (const int rc = createResourceManager(m_log, &param, sizeof param, &m_pResourceMgr);
      rc < NAVR_OK)
    return NAVR_FAIL(m_log, rc, "Failed to create Resource Manager object. errno: %d.", rc);
  if (!m_pResourceMgr)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                     "Fail to create Resource Manager. Returned m_pResourceMgr is NULL");
  return NAVR_OK;
}

int Instance::release() {
  if (_hasContexts())
    return NAVR_FAIL(m_log, NAVR_E_DESTROY_FAILED,
                     "Failed to release context list due to non non-removed context");
  if (_destroyMutexes() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED, "Failed to destroy R/W mutexes");

  delete this;
  return NAVR_OK;
}

const ENCODING_CONV_INFO* Instance::getEncodingConverter() {
  return m_converter ? m_converter->get() : nullptr;
}

int Instance::setEncodingConverter(const ENCODING_CONV_INFO* converter) {
  if (!converter)
    return NAVR_E_INVALID_PARAM;
  if (!m_converter)
    return NAVR_FAILED;

  m_converter->set(*converter);
  return NAVR_OK;
}

IResource* Instance::getResourceByType(NAVR_RESOURCE_TYPE type) {
  if (type != NAVR_RESOURCE_PATTERN)
    return NAVR_FAIL(m_log, nullptr,
                     "Failed to get resource by type due to invalide type ID. ID: %d.", type);
  return m_patternHandler ? m_patternHandler->getResource() : nullptr;
}

int Instance::setResourceByType(NAVR_RESOURCE_TYPE type, IResourceHandler* handler,
                                IResourceHandler** previous, OptionSet* options) {
  if (!handler)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Failed to set Resource By Type. pResource is NULL");
  if (type != NAVR_RESOURCE_PATTERN)
    return NAVR_FAIL(m_log, NAVR_FAILED, "Unknown resource type %d. ", type);

  m_patternHandler = handler;
  IResourceHandler* outgoing = nullptr;
  if (const int rc =
          m_pResourceMgr->setResourceHandlerByID(RESOURCE_ID_PATTERN, handler, &outgoing);
      rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_RESOURCE_ASSIGN, "Failed to set resource of type %d. errno: %d.",
                     type, rc);
  if (previous)
    *previous = outgoing;

  IResource* records = m_pResourceMgr->getResourceByID(RESOURCE_ID_OPTIONS);
  if (!records) {
    NAVR_PROGRESS(
        m_log,
        "Unable to update engine options while setting pattern resource due to no option data");
    return NAVR_OK;
  }
  const int result = _checkOptionRecords(*records, options);
  if (m_pResourceMgr->releaseResource(records) < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to set resource of type %d due to unable to release resource lock",
                     type);
  return result;
}

// The set outlives the hold of the records' slot: the records belong to the pattern, not the slot.
int Instance::_checkOptionRecords(IResource& records, OptionSet* options) {
  NAVR_STEP_OF("setResourceByType");
  const uint32_t size = records.getDataSize();
  if (size % sizeof(OptionRecord) != 0)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_OPTION_DATA,
                     "Failed to set resource of type %d due to invalid Option Data.",
                     NAVR_RESOURCE_PATTERN);

  const auto* first = static_cast<const OptionRecord*>(records.getDataAddress());
  OptionSet scratch;
  OptionRecord refused = {};
  if (const int rc =
          (options ? *options : scratch).take({first, size / sizeof(OptionRecord)}, &refused);
      rc < NAVR_OK)
    return NAVR_FAIL(m_log, rc, "Failed to set Instance Option %d to %u. error: %d.", refused.id,
                     refused.value, rc);
  return NAVR_OK;
}

// The records go to the engine's options, not this instance's; hosts may rely on that. The
// announcements are made under the lock too, so that the last set announced is the one in force.
void Instance::applyOptions(const OptionSet& options) {
  NAVR_STEP_OF("setResourceByType");
  if (options.records().empty())
    return;
  IOption& engineOption = *m_engine->getOption();
  const std::unique_lock oneSetAtATime = m_engine->lockOptionWrites();
  for (const auto [id, value] : options.records()) {
    if (id >= std::size(kOptionSetters))
      continue;
    NAVR_PROGRESS(m_log, "set Instance Option %d to %u. ", id, value);
    const auto set = kOptionSetters[id];
    (engineOption.*set)(value);  // It takes the value: the set was checked.
  }
}

int Instance::createContext(ILookupContext** context, NAVR_LOG_DEVICE** device) {
  if (!context)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Failed to create Context object due to NULL ppLookupContext.");
  if (!device)
    return NAVR_FAIL(m_log, NAVR_E_INVALID_PARAM,
                     "Failed to create Context object due to NULL pContextLogDevice.");
  *context = nullptr;
  *device = nullptr;

  NAVR_DETAIL(m_log, "Inherit instance log to context.");
  char name[NAVR_LOG_NAME_SIZE];
  _nameNextContext(name);
  NAVR_DETAIL(m_log, "context log device name: %s", name);
  NAVR_LOG_DEVICE* newDevice = nullptr;
  if (const int rc = navr_inheritLogDevice(&newDevice, m_log, name, std::strlen(name));
      rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOG_DEVICE,
                     "Failed to create Context (%s) Log Device. errno: %d.", name, rc);
  LogDeviceOwner deviceOwner(newDevice);

  NAVR_PROGRESS(m_log, "Start to create Context object (%s).", name);
  const NAVR_CONTEXT_CREATE_PARAM param = {this, nullptr, name};
  ILookupContext* newContext = nullptr;
  if (const int rc = m_createContext(newDevice, &param, sizeof param, &newContext); rc < NAVR_OK)
    return NAVR_FAIL(m_log, rc, "Failed to create Context object (%s). errno: %d.", name, rc);
  if (!newContext)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                     "Failed to create Context object (%s). return NULL lookupContext.", name);
  Released<ILookupContext> contextOwner(newContext);
  NAVR_PROGRESS(m_log, "Success to create Context object (%s).", name);

  NAVR_PROGRESS(m_log, "Start to insert Context object (%s) into instance's context list.", name);
  if (const int rc = _insertToContextList(newContext); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CONTEXT_INSERT,
                     "Failed to insert created Context object (%s) to context list. errno: %d.",
                     name, rc);
  NAVR_PROGRESS(m_log, "Success to insert Context object (%s) into instance's context list.", name);

  *context = contextOwner.release();
  *device = deviceOwner.release();
  return NAVR_OK;
}

void Instance::_nameNextContext(char (&name)[NAVR_LOG_NAME_SIZE]) {
  const int number = m_contextCounter++;
  if (const char* instanceName = navr_getLogDeviceName(m_log); instanceName && *instanceName)
    std::snprintf(name, sizeof name, "%s_C#%d", instanceName, number);
  else
    std::snprintf(name, sizeof name, "C#%d", number);
}

int Instance::destroyContext(ILookupContext* context) {
  char name[NAVR_LOG_NAME_SIZE];
  std::snprintf(name, sizeof name, "%s", context->getContextName());
  if (const int rc = _RemoveFromContextList(context); rc < NAVR_OK)
    return NAVR_FAIL(
        m_log, NAVR_E_CONTEXT_REMOVE,
        "Failed to destroy Context (%s) due to unable to remove it from context list. errno: %d.",
        name, rc);
  NAVR_PROGRESS(m_log, "Success to remove Context object (%s) from instance's context list.", name);

  if (const int rc = context->release(); rc < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_CONTEXT_DESTROY,
                     "Failed to destroy Context (%s) due to unable to release it. errno: %d.", name,
                     rc);
  return NAVR_OK;
}

// Without a table there are no contexts; a table that cannot be locked may hold some.
bool Instance::_hasContexts() {
  if (!m_pLookupContextList)
    return false;
  if (_lockResourceExclusive() < NAVR_OK)
    return true;
  const bool hasContexts = m_pLookupContextList->size() > 0;
  _unlockResourceExclusive();
  return hasContexts;
}

int Instance::_insertToContextList(ILookupContext* context) {
  const char* name = context->getContextName();
  if (context->getContextID() != kNoContextId)
    return NAVR_FAIL(
        m_log, NAVR_E_ALREADY_EXISTS,
        "Fail to insert context context (%s) into context list due to context already inserted",
        name);
  if (const int rc = _lockResourceExclusive(); rc < NAVR_OK)
    return NAVR_FAIL(
        m_log, NAVR_E_LOCK,
        "Failed to get write lock before inserting context (%s) in context list. errno: %d", name,
        rc);

  int result = NAVR_OK;
  try {
    if (const int id = m_pLookupContextList->push_back(context);
        context->setContextID(id) < NAVR_OK) {
      m_pLookupContextList->recycle(id);
      result = NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                         "Failed to set context (%s) with ContextID %d", name, id);
    }
  } catch (const Utility::ListArrayException& e) {
    result =
        NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                  "Fail to insert context (%s) into context list due to ListArrayException: %s",
                  name, e.getErrorMessage());
  } catch (const Utility::Exception& e) {
    result = NAVR_FAIL(m_log, NAVR_E_INTERNAL,
                       "Fail to insert context into context list due to unknown Exception %s",
                       e.getErrorMessage());
  }

  if (_unlockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release write lock after inserting context (%s) in context list",
                     name);
  return result;
}

int Instance::_RemoveFromContextList(ILookupContext* context) {
  const int id = context->getContextID();
  const char* name = context->getContextName();
  if (_lockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK,
                     "Failed to get write lock before removing context (%s) from context list",
                     name);

  int result = NAVR_OK;
  try {
    m_pLookupContextList->requireElement(id);
    m_pLookupContextList->recycle(id);
  } catch (const Utility::ListArrayException& e) {
    result = NAVR_FAIL(
        m_log, NAVR_E_INTERNAL,
        "Fail to remove context (%s) Contextlist ID (%d) from context list due to ListArrayException: %s",
        name, id, e.getErrorMessage());
  } catch (const Utility::Exception& e) {
    result = NAVR_FAIL(
        m_log, NAVR_E_INTERNAL,
        "Fail to remove context (%s) Contextlist ID (%d) from context list due to unknown Exception: %s",
        name, id, e.getErrorMessage());
  }

  if (_unlockResourceExclusive() < NAVR_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release write lock after removing context (%s) from context list",
                     name);
  return result;
}

int Instance::_createMutexes() {
  NAVR_DETAIL(m_log, "create R/W mutex");
  if (const int rc = cs_createRWMutex(nullptr, 0, &m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_CREATE_FAILED,
                     "Failed to create R/W mutex for m_pLookupContextList, error code = %d", rc);
  return NAVR_OK;
}

int Instance::_destroyMutexes() {
  NAVR_DETAIL(m_log, "delete R/W mutex");
  if (const int rc = m_listLock ? cs_destroyRWMutex(&m_listLock) : CS_OK; rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_DESTROY_FAILED,
                     "Failed to destroy R/W mutex for m_pLookupContextList, error code = %d", rc);
  return NAVR_OK;
}

int Instance::_lockResourceExclusive() {
  if (!m_pLookupContextList)
    return NAVR_FAIL(m_log, NAVR_E_NOT_CREATED,
                     "Failed to lock on context list due to context list not exist");
  if (!m_listLock)
    return NAVR_FAIL(m_log, NAVR_E_NOT_CREATED,
                     "Failed to lock on context list due to mutex not exist");
  if (const int rc = cs_acquireRWMutexExclusive(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_LOCK, "Failed to lock on context list, error code = %d", rc);
  return NAVR_OK;
}

int Instance::_unlockResourceExclusive() {
  if (const int rc = cs_releaseRWMutexExclusive(m_listLock); rc != CS_OK)
    return NAVR_FAIL(m_log, NAVR_E_UNLOCK,
                     "Failed to release lock on context list, error code = %d", rc);
  return NAVR_OK;
}

}  // namespace QV::Infra
