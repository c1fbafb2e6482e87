// A log device names the origin of records and leads them to the host's callbacks. Any number of
// threads may write through a device and switch it at once.
//
// The functions return NAVR_OK, NAVR_E_INVALID_PARAM for a null pointer, or NAVR_E_NO_MEMORY. A
// name is a terminated text, cut to 255 characters; a null one or a length of 0 stands for "".
#pragma once

#include "navreng.h"
#include "owners.h"

enum { NAVR_LOG_NAME_SIZE = 256 };

struct _tagNAVR_LOG_DEVICE {
  NAVR_LOG_CALLBACK_INFO* record;
  char name[NAVR_LOG_NAME_SIZE];
  int ownsRecord;
};
using NAVR_LOG_DEVICE = _tagNAVR_LOG_DEVICE;

extern "C" {

// A device with its own copy of `record`. NAVR_E_SIZE_MISMATCH unless `recordSize` is its sizeof.
int navr_createLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_CALLBACK_INFO* record,
                         int recordSize, const char* name, int nameLength);

// A device with its own copy of the parent's record, and so with a switch of its own.
int navr_cloneLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_DEVICE* parent, const char* name,
                        int nameLength);

// A device that shares the parent's record and switch. The parent must outlive it.
int navr_inheritLogDevice(NAVR_LOG_DEVICE** device, const NAVR_LOG_DEVICE* parent, const char* name,
                          int nameLength);

int navr_destroyLogDevice(NAVR_LOG_DEVICE* device);

int navr_enableLogDevice(NAVR_LOG_DEVICE* device, int enable);

// Null for a null device.
const char* navr_getLogDeviceName(const NAVR_LOG_DEVICE* device);

}  // extern "C"

using LogDeviceOwner = primitives::Owner<NAVR_LOG_DEVICE, navr_destroyLogDevice>;
