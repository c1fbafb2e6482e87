// The calls that create and destroy an instance, swap its pattern and switch its log.

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "InstanceFactory.h"
#include "Released.h"
#include "api_log.h"

using namespace navr;
using namespace QV::Infra;

namespace {

using InstanceName = char[NAVR_LOG_NAME_SIZE];

std::span<NAVR_RESOURCE_HANDLE* const> resourcesOf(const NAVR_INSTANCE_PARAM& param) {
  return {param.resources, param.resourceCount};
}

int checkParam(const NAVR_INSTANCE_PARAM& param) {
  NAVR_STEP_OF("NAVR_createInstance");
  if (!param.converter || !param.converter->convert)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to create instance due to invalid encoding converter");
  if (!param.resources)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to create instance due to invalid resources array handler");
  if (param.resourceCount == 0)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create instance due to no resource is provided");
  if (param.pvReserved)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create instance due to pvReserved is not NULL");
  for (const NAVR_RESOURCE_HANDLE* resource : resourcesOf(param)) {
    if (!resource)
      return API_FAIL(NAVR_E_INVALID_PARAM,
                      "Fail to create instance due to invalid resources array element");
  }
  return NAVR_OK;
}

void nameNextInstance(InstanceName& name) {
  const int number = engineHolder->instanceCounter++;
  if (const char* engineName = navr_getLogDeviceName(engineLog); engineName && *engineName)
    std::snprintf(name, sizeof name, "%s_I#%d", engineName, number);
  else
    std::snprintf(name, sizeof name, "I#%d", number);
}

// Puts the pattern's option records in `options`, which the caller writes once nothing can fail.
int assignInitialResource(IInstance& instance, const char* name, NAVR_RESOURCE_HANDLE& resource,
                          OptionSet& options) {
  NAVR_STEP_OF("NAVR_createInstance");
  const NAVR_RESOURCE_TYPE type = resource.type;
  if (!resource.handler)
    return API_REASON(NAVR_E_NOT_CREATED,
                      "Fail to create instance (%s). Input Resource handler point to NULL", name);
  if (type == NAVR_RESOURCE_PATTERN && !resource.handler->getResource())
    return API_REASON(NAVR_E_NO_PATTERN,
                      "Fail to create instance (%s). Resource type %d not imported yet", name,
                      type);

  IResourceHandler* previous = nullptr;
  if (const int rc = instance.setResourceByType(type, resource.handler, &previous, &options);
      rc < NAVR_OK)
    return API_REASON(
        NAVR_E_RESOURCE_ASSIGN,
        "Fail to create instance (%s) while assigning resource Type '%d' to instance. errno: %d",
        name, type, rc);
  if (previous)
    return API_REASON(
        NAVR_E_RESOURCE_DUPLICATE,
        "Fail to create instance (%s) while assigning resource Type '%d' to instance due to duplicate resource",
        name, type);

  resource.mark = NAVR_RESOURCE_HANDLE::kAssigned;
  return NAVR_OK;
}

// Makes the instance and its handle. On failure nothing is left of either, or of `log`, no option
// has been written, and the caller writes the closing record. The last two failures thus get it
// twice. On success the pattern's option records become the engine's, after the last step that can
// fail. Only one pattern can succeed, since there is one type.
int buildInstance(const NAVR_INSTANCE_PARAM& param, const InstanceName& name, LogDeviceOwner log,
                  NAVR_INSTANCE_HANDLE*& built) {
  NAVR_STEP_OF("NAVR_createInstance");
  IEngine& engine = *engineHolder->engine;
  const NAVR_INSTANCE_CREATE_PARAM createParam = {nullptr, nullptr, &engine};
  IInstance* created = nullptr;
  if (const int rc = QV::App::createInstance(log.get(), &createParam, sizeof createParam, &created);
      rc < NAVR_OK)
    return API_REASON(NAVR_E_INSTANCE_CREATE, "Fail to create instance (%s). errno: %d.", name, rc);
  Released<IInstance> instance(created);

  OptionSet options;
  for (NAVR_RESOURCE_HANDLE* resource : resourcesOf(param)) {
    if (const int rc = assignInitialResource(*instance, name, *resource, options); rc < NAVR_OK)
      return rc;
  }
  instance->setEncodingConverter(param.converter);

  std::unique_ptr<NAVR_INSTANCE_HANDLE> handle(new (std::nothrow) NAVR_INSTANCE_HANDLE{});
  if (!handle)
    return API_FAIL(NAVR_E_CREATE_FAILED, "Failed to Create NAVRE Instance Handler.");
  if (const int rc = engine.insertToInstanceList(instance.get(), &handle->id); rc < NAVR_OK)
    return API_FAIL(
        NAVR_E_INSTANCE_INSERT,
        "Fail to create instance due to unable to insert into Engine's instance list Instance ID %d. errno: %d.",
        handle->id, rc);

  instance->applyOptions(options);
  handle->instance = instance.release();
  handle->log = log.release();
  std::memcpy(handle->name, name, sizeof name);
  for (NAVR_RESOURCE_HANDLE* resource : resourcesOf(param)) {
    handle->resources[resource->type] = resource;
    API_PROGRESS("set resource type %d to instance", resource->type);
  }
  built = handle.release();
  return NAVR_OK;
}

}  // namespace

int NAVR_createInstance(NAVR_INSTANCE_HANDLE** handle, const NAVR_INSTANCE_PARAM* param,
                        uint32_t size) {
  constexpr uint32_t kSize = sizeof *param;
  if (!hasEngine())
    return API_FAIL(NAVR_E_NOT_CREATED, "Fail to create instance due to Engine not created yet");
  if (!handle || !param)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create instance due to invalid parameter");
  if (*handle)
    return API_FAIL(NAVR_E_ALREADY_EXISTS,
                    "Fail to create instance due to instance already created");
  if (size != kSize)
    return API_FAIL(
        NAVR_E_SIZE_MISMATCH,
        "Fail to create instance due to mismatched expected instance parameter size (%u) and its actual size (%u).",
        kSize, size);
  if (const int rc = checkParam(*param); rc < NAVR_OK)
    return rc;

  InstanceName name = {};
  nameNextInstance(name);
  if (param->instanceLog)
    return API_FAIL(
        NAVR_E_NOT_SUPPORTED,
        "Fail to create instance due to not support instance log device in this version");
  NAVR_LOG_DEVICE* log = nullptr;
  if (const int rc = navr_cloneLogDevice(&log, engineLog, name, std::strlen(name)); rc < NAVR_OK)
    return API_FAIL(NAVR_E_LOG_DEVICE, "Fail to create instance (%s) Log Device. errno: %d.", name,
                    rc);
  if (!log)
    return API_FAIL(NAVR_E_LOG_DEVICE, "Fail to create instance (%s) Log Device. NULL Log device.",
                    name);

  API_PROGRESS("Start to create Instance %s.", name);
  if (const int rc = buildInstance(*param, name, LogDeviceOwner(log), *handle); rc < NAVR_OK)
    return API_ERROR(rc);
  API_PROGRESS("Success to create Instance %s.", name);
  return NAVR_OK;
}

int NAVR_destroyInstance(NAVR_INSTANCE_HANDLE* handle) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to destroy instance due to invalid parameter");

  API_PROGRESS("Start to destroy Instance %s.", handle->name);
  if (const int rc = handle->instance->release(); rc < NAVR_OK)
    return API_FAIL(NAVR_E_INSTANCE_DESTROY, "Fail to destroy instance. errno: %d.", rc);
  if (const int rc = navr_destroyLogDevice(std::exchange(handle->log, nullptr)); rc < NAVR_OK)
    return API_FAIL(NAVR_E_LOG_DEVICE, "Fail to destroy instance Log Device. errno: %d.", rc);
  if (const int rc = engineHolder->engine->removeFromInstanceList(handle->id); rc < NAVR_OK)
    return API_FAIL(
        NAVR_E_INSTANCE_REMOVE,
        "Fail to destroy instance due to unable to remove from Engine's instance list Instance ID %d. errno: %d.",
        handle->id, rc);

  API_PROGRESS("Success to destroy Instance %s.", handle->name);
  delete handle;
  return NAVR_OK;
}

int NAVR_setInstanceResource(NAVR_INSTANCE_HANDLE* handle, NAVR_RESOURCE_HANDLE* resource,
                             NAVR_RESOURCE_HANDLE** previous) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to set instance resource due to invalid instance");
  if (!isValid(resource) || !previous)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to set instance resource due to invalid resource");
  const NAVR_RESOURCE_TYPE type = resource->type;
  if (type != NAVR_RESOURCE_PATTERN)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to set instance resource due to invalid resource type %d", type);
  const std::lock_guard oneAtATime(engineHolder->swapLocks[handle->id]);
  // An instance cannot be created without a pattern, so there is always a current one.
  NAVR_RESOURCE_HANDLE*& current = handle->resources[type];
  if (resource == current)
    return API_FAIL(NAVR_E_RESOURCE_DUPLICATE,
                    "Fail to set Instance resource due to duplicate resource on resource type '%d'",
                    type);
  if (!resource->handler->getResource())
    return API_FAIL(NAVR_E_NO_PATTERN,
                    "Fail to set Instance resource due to Resource type %d not imported yet", type);

  API_PROGRESS("Start to set resource %d to instance %s", type, handle->name);
  OptionSet options;
  if (const int rc =
          handle->instance->setResourceByType(type, resource->handler, nullptr, &options);
      rc < NAVR_OK) {
    // The refused pattern may be in use by now, and the host is about to destroy it. The old one's
    // option values are not written again: another instance may have written others since.
    if (const int undone =
            handle->instance->setResourceByType(type, current->handler, nullptr, nullptr);
        undone < NAVR_OK)
      NAVR_ERROR(
          engineLog,
          "Fail to set Instance resource back to the previous one. Resource Type '%d', errno: %d",
          type, undone);
    return API_FAIL(NAVR_E_RESOURCE_ASSIGN,
                    "Fail to set Instance resource. Resource Type '%d', errno: %d", type, rc);
  }

  handle->instance->applyOptions(options);
  resource->mark = NAVR_RESOURCE_HANDLE::kAssigned;
  *previous = std::exchange(current, resource);
  API_PROGRESS("Success to set resource %d to instance %s", type, handle->name);
  return NAVR_OK;
}

int NAVR_enableInstanceLog(NAVR_INSTANCE_HANDLE* handle, int enable) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to enable instance log due to invalid parameter");

  API_PROGRESS("Start to set instance %s logging to %s.", handle->name, switchText(enable));
  if (const int rc = navr_enableLogDevice(handle->log, enable); rc != NAVR_OK)
    return API_FAIL(rc, "Failed to set engine instance logging to %s.", switchText(enable));

  API_PROGRESS("Success to set instance %s logging to %s.", handle->name, switchText(enable));
  return NAVR_OK;
}
