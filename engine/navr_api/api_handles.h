// The process's engine, and what stands behind the host's handles.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "IEngine.h"
#include "IInstance.h"

struct NAVR_ENGINE_HOLDER {
  QV::Infra::IEngine* engine = nullptr;
  std::atomic<int> instanceCounter = 0;  // Numbers the names; unlike identifiers, never reused.
  // By instance identifier. A swap holds its instance's lock while it changes both the instance and
  // its handle, so that the two agree and each swap names the pattern that it replaced.
  std::mutex swapLocks[QV::Infra::kMaxInstances];
};

struct NAVR_RESOURCE_HANDLE {
  static constexpr int kNeverAssigned = -1;
  static constexpr int kAssigned = 1013;

  QV::Infra::IResourceHandler* handler;
  NAVR_RESOURCE_TYPE type;
  // The engine only writes this, from every thread that gives the resource to an instance.
  std::atomic<int> mark = kNeverAssigned;
};

struct NAVR_INSTANCE_HANDLE {
  QV::Infra::IInstance* instance;
  NAVR_LOG_DEVICE* log;
  int id;
  NAVR_RESOURCE_HANDLE* resources[NAVR_RESOURCE_PATTERN + 1];  // By type; borrowed.
  char name[NAVR_LOG_NAME_SIZE];
};

struct NAVR_CONTEXT_HANDLE {
  QV::Infra::IInstance* instance;
  QV::Infra::ILookupContext* context;
  NAVR_LOG_DEVICE* log;
};

static_assert(sizeof(NAVR_VERSION_INFO) == 268 && offsetof(NAVR_VERSION_INFO, platform) == 140);
static_assert(sizeof(void*) != 4 ||
              (sizeof(NAVR_RESOURCE_HANDLE) == 12 && sizeof(NAVR_INSTANCE_HANDLE) == 276 &&
               sizeof(NAVR_CONTEXT_HANDLE) == 12 && sizeof(NAVR_INSTANCE_PARAM) == 20 &&
               sizeof(NAVR_PATTERN_IMPORT_INFO) == 12));

namespace navr {

// Both are null while the engine is stopped. Only NAVR_initEng and NAVR_uninitEng change them, and
// those overlap no other call. They have no destructors, so that a host may exit while threads of
// its own are still at work.
extern NAVR_LOG_DEVICE* engineLog;
extern NAVR_ENGINE_HOLDER* engineHolder;

inline bool hasEngine() {
  return engineHolder && engineHolder->engine;
}

inline bool isValid(const NAVR_RESOURCE_HANDLE* handle) {
  return handle && handle->handler;
}

inline bool isValid(const NAVR_INSTANCE_HANDLE* handle) {
  return handle && handle->instance && handle->log;
}

inline bool isValid(const NAVR_CONTEXT_HANDLE* handle) {
  return handle && handle->context && handle->instance;
}

}  // namespace navr
