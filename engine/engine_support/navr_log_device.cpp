#include "navr_log_device.h"

#include <atomic>
#include <cstring>
#include <new>

#include "c_text.h"

static_assert(sizeof(void*) != 4 ||
              (sizeof(NAVR_LOG_CALLBACK_INFO) == 12 && sizeof(NAVR_LOG_DEVICE) == 264));

namespace {

// A device that does not yet have a record.
LogDeviceOwner newDevice(const char* name, int nameLength) {
  LogDeviceOwner device(new (std::nothrow) NAVR_LOG_DEVICE{});
  if (device && name && nameLength != 0)
    primitives::copyText({name, strnlen(name, sizeof device->name)}, device->name,
                         sizeof device->name);
  return device;
}

}  // namespace

int navr_createLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_CALLBACK_INFO* record,
                         int recordSize, const char* name, int nameLength) {
  if (!device || !record)
    return NAVR_E_INVALID_PARAM;
  if (recordSize != sizeof *record)
    return NAVR_E_SIZE_MISMATCH;

  *device = nullptr;
  LogDeviceOwner created = newDevice(name, nameLength);
  if (!created)
    return NAVR_E_NO_MEMORY;
  created->ownsRecord = 1;
  created->record = new (std::nothrow) NAVR_LOG_CALLBACK_INFO{};
  if (!created->record)
    return NAVR_E_NO_MEMORY;

  if (record->write && record->filter)
    *created->record = {record->write, record->filter, record->enabled != 0};
  *device = created.release();
  return NAVR_OK;
}

int navr_cloneLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_DEVICE* parent, const char* name,
                        int nameLength) {
  if (!parent || !parent->record)
    return NAVR_E_INVALID_PARAM;

  const NAVR_LOG_CALLBACK_INFO snapshot = {
      parent->record->write, parent->record->filter,
      std::atomic_ref(parent->record->enabled).load(std::memory_order_relaxed)};
  return navr_createLogDevice(device, &snapshot, sizeof snapshot, name, nameLength);
}

int navr_inheritLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_DEVICE* parent, const char* name,
                          int nameLength) {
  if (!device || !parent || !parent->record)
    return NAVR_E_INVALID_PARAM;

  *device = newDevice(name, nameLength).release();
  if (!*device)
    return NAVR_E_NO_MEMORY;
  (*device)->record = parent->record;
  return NAVR_OK;
}

int navr_destroyLogDevice(NAVR_LOG_DEVICE* device) {
  if (!device)
    return NAVR_E_INVALID_PARAM;

  if (device->ownsRecord)
    delete device->record;
  delete device;
  return NAVR_OK;
}

int navr_enableLogDevice(NAVR_LOG_DEVICE* device, int enable) {
  if (!device)
    return NAVR_E_INVALID_PARAM;

  std::atomic_ref(device->record->enabled).store(enable, std::memory_order_relaxed);
  return NAVR_OK;
}

const char* navr_getLogDeviceName(const NAVR_LOG_DEVICE* device) {
  return device ? device->name : nullptr;
}
