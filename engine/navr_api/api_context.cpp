// The calls that create and destroy a context and carry a request through it.

#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

#include "api_log.h"

using namespace navr;
using namespace QV::Infra;

namespace {

constexpr uint32_t kMaxHostScore = 99;

// A record has room for 32 bits of an address.
unsigned lowBits(const void* address) {
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(address));
}

// A result that is out of range leaves the unknown result in `record`, but for the categories that
// were copied before the fault.
int _getResultAnalyzeResult(const RESULT_INFO& result, void* record, uint32_t& size) {
  constexpr uint32_t kSize = sizeof result;
  if (const uint32_t given = std::exchange(size, kSize); given != kSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get analyze result due to mismatched expected result size (%u) and its actual size (%u).",
        kSize, given);

  RESULT_INFO& out = *static_cast<RESULT_INFO*>(record);
  out = kUnknownResult;
  if (result.confidenceLevel > kMaxConfidenceLevel || result.score < 1 ||
      result.score > kMaxHostScore)
    return NAVR_E_OUT_OF_RANGE;
  if (!copyCategories(result, out))
    return API_REASON(NAVR_E_OUT_OF_RANGE,
                      "Fail to get category analyze result due to exceed boundary");

  out.resultCode = result.resultCode;
  out.categoryCount = result.categoryCount;
  out.score = result.score;
  out.confidenceLevel = result.confidenceLevel;
  return NAVR_OK;
}

}  // namespace

int NAVR_createContext(NAVR_INSTANCE_HANDLE* owner, NAVR_CONTEXT_HANDLE** handle) {
  API_DETAIL("Start to create Scan context. handler content: %x", lowBits(handle));
  if (!isValid(owner))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create context due to invalid instance");
  if (!handle)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create context due to invalid context");
  if (*handle)
    return API_FAIL(NAVR_E_ALREADY_EXISTS,
                    "Fail to create lookup context due to instance already created");

  API_PROGRESS("Start to create Scan context in instance %s", owner->name);
  ILookupContext* context = nullptr;
  NAVR_LOG_DEVICE* log = nullptr;
  if (const int rc = owner->instance->createContext(&context, &log); rc < NAVR_OK)
    return API_FAIL(NAVR_E_CONTEXT_CREATE, "Fail to create context in instance. errno: %d", rc);

  *handle = new (std::nothrow) NAVR_CONTEXT_HANDLE{owner->instance, context, log};
  if (!*handle) {
    owner->instance->destroyContext(context);
    navr_destroyLogDevice(log);
    return API_FAIL(NAVR_E_CREATE_FAILED, "Fail to create context Handler.");
  }

  const char* name = context->getContextName();
  API_DETAIL("Success to create Scan context. handler content: %x. context name: %s",
             lowBits(*handle), name);
  API_PROGRESS("Success to create Scan context %s in instance %s", name, owner->name);
  return NAVR_OK;
}

int NAVR_destroyContext(NAVR_CONTEXT_HANDLE* handle) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to destroy context due to invalid context");

  char name[NAVR_LOG_NAME_SIZE];
  std::snprintf(name, sizeof name, "%s", handle->context->getContextName());
  API_PROGRESS("Start to destroy Scan context (%s)", name);
  if (const int rc = handle->instance->destroyContext(handle->context); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to destroy Scan context (%s). errno: %d", name, rc);
  if (const int rc = navr_destroyLogDevice(handle->log); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to destroy Scan context (%s)'s Log Device. errno: %d.", name, rc);

  delete handle;
  API_PROGRESS("Success to destroy Scan context (%s)", name);
  return NAVR_OK;
}

int NAVR_addAnalyzeInfo(NAVR_CONTEXT_HANDLE* handle, ANALYZE_INFO_ID id, const void* data,
                        uint32_t* length) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to add analyze info to context due to invalid context");
  if (!data || !length)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to add analyze info to context due to invalid analyze info parameter");

  const char* name = handle->context->getContextName();
  API_PROGRESS("Start to add analyze info %d in scan context (%s).", id, name);
  if (!isAnalyzeInfoId(id))
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Failed to add analyze info to context due to unknown analyze info ID (%d).",
                    id);
  if (const int rc = handle->context->addAnalyzeInfo(id, data, length); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to add analyze data to scan context (%s). errno: %d", name, rc);

  API_PROGRESS("Success to add analyze info %d in scan context (%s).", id, name);
  return NAVR_OK;
}

int NAVR_analyzeURL(NAVR_CONTEXT_HANDLE* handle, void* reserved) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to analyze URL due to invalid context");
  if (reserved)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to analyze URL due to pvReserved is not NULL");

  const char* name = handle->context->getContextName();
  API_PROGRESS("start to analyze URL in context (%s)", name);
  if (const int rc = handle->context->doAnalyze(); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to analyze URL in context(%s). errno: %d", name, rc);

  API_PROGRESS("Success to analyze URL in context (%s).", name);
  return NAVR_OK;
}

int NAVR_getResult(NAVR_CONTEXT_HANDLE* handle, NAVR_RESULT_ID id, void* record, uint32_t* size) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to get analyze result due to invalid context");
  if (!record || !size)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to get analyze result due to invalid result parameter");

  const char* name = handle->context->getContextName();
  API_PROGRESS("Start to get analyze result %d from scan context (%s).", id, name);
  const RESULT_INFO* result = handle->context->getResult();
  if (!result)
    return API_FAIL(NAVR_E_NO_RESULT, "Fail to get analyze result from context (%s)", name);
  if (id != NAVR_RESULT_ANALYZE)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Failed to get analyze result from context (%s) due to unknown result ID %d.",
                    name, id);
  if (const int rc = _getResultAnalyzeResult(*result, record, *size); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to get analyze result from context (%s). ID: %d. errno: %d", name, id,
                    rc);

  API_PROGRESS("Success to get analyze result %d from scan context (%s).", id, name);
  return NAVR_OK;
}

int NAVR_resetContext(NAVR_CONTEXT_HANDLE* handle) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to reset context due to invalid context");

  const char* name = handle->context->getContextName();
  API_PROGRESS("Start to reset scan context (%s)", name);
  if (const int rc = handle->context->reset(); rc < NAVR_OK)
    return API_FAIL(rc, "Fail to reset scan context (%s). errno: %d", name, rc);

  API_PROGRESS("Success to reset scan context (%s).", name);
  return NAVR_OK;
}
