// The calls that start, stop, describe and configure the engine.

#include <new>
#include <utility>

#include "EngineFactory.h"
#include "api_log.h"

NAVR_LOG_DEVICE* navr::engineLog = nullptr;
NAVR_ENGINE_HOLDER* navr::engineHolder = nullptr;

using namespace navr;

namespace {

constexpr char kLogName[] = "NAVRE";

// Hosts compare these texts, so they are the same in every build.
constexpr NAVR_VERSION_INFO kVersion = {1, 0, 1013, "1.0.1013", "Centos5.8 x86"};

int createEngineHolder() {
  NAVR_STEP_OF("NAVR_initEng");
  engineHolder = new (std::nothrow) NAVR_ENGINE_HOLDER;
  if (!engineHolder)
    return API_FAIL(NAVR_E_CREATE_FAILED, "Failed to Create NAVRE engine.");
  if (const int rc = QV::App::createEngine(engineLog, &engineHolder->engine); rc < NAVR_OK)
    return API_FAIL(rc, "Failed to Create NAVRE engine. errno: %d", rc);
  if (!engineHolder->engine)
    return API_FAIL(NAVR_E_CREATE_FAILED,
                    "Failed to Create NAVRE engine. Returned Engine is Invalid");
  return NAVR_OK;
}

void returnToStopped() {
  navr_destroyLogDevice(std::exchange(engineLog, nullptr));
  delete std::exchange(engineHolder, nullptr);
}

}  // namespace

int NAVR_initEng(const NAVR_LOG_CALLBACK_INFO* log, void* reserved) {
  if (hasEngine())
    return API_FAIL(NAVR_E_ALREADY_EXISTS,
                    "Failed to Create NAVRE engine. Engine is already created");
  if (!log || reserved)
    return NAVR_E_INVALID_PARAM;
  if (navr_createLogDevice(&engineLog, log, sizeof *log, kLogName, sizeof kLogName - 1) < NAVR_OK)
    return NAVR_E_LOG_DEVICE;
  API_PROGRESS("Success to create Log device.");

  API_PROGRESS("Start to create NAVRE engine");
  if (const int rc = createEngineHolder(); rc < NAVR_OK) {
    returnToStopped();
    return rc;
  }
  API_PROGRESS("Success to create NAVRE engine");
  return NAVR_OK;
}

int NAVR_uninitEng() {
  if (!hasEngine())
    return API_FAIL(NAVR_E_NOT_CREATED, "Failed to destroy NAVRE engine. Invalid Engine Handler");
  int isEmpty = 0;
  if (const int rc = engineHolder->engine->isEmptyInstanceList(isEmpty); rc < NAVR_OK)
    return API_FAIL(
        rc, "Fail to destroy NAVRE engine due to fail to check Instance list empty. errno: %d.",
        rc);
  if (!isEmpty)
    return API_FAIL(NAVR_E_NOT_EMPTY, "Fail to destroy NAVRE engine due to non destroyed Instance");

  API_PROGRESS("Start to destroy NAVRE engine");
  engineHolder->engine->release();
  API_PROGRESS("Success to destroy NAVRE engine");
  returnToStopped();
  return NAVR_OK;
}

int NAVR_getEngineVersion(NAVR_VERSION_INFO* version, uint32_t size) {
  constexpr uint32_t kSize = sizeof *version;
  if (!hasEngine())
    return API_FAIL(NAVR_E_NOT_CREATED,
                    "Fail to get NAVRE engine version due to Engine not created yet");
  if (!version)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to get NAVRE engine version due to invalid parameter");
  if (size != kSize)
    return API_FAIL(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get NAVRE engine version due to mismatched expected instance parameter size (%u) and its actual size (%u).",
        kSize, size);

  *version = kVersion;
  API_PROGRESS("engine version is %u.%u.%u.", kVersion.major, kVersion.minor, kVersion.build);
  return NAVR_OK;
}

int NAVR_enableEngineLog(int enable) {
  if (!hasEngine())
    return API_ERROR(NAVR_E_NOT_CREATED);

  const int rc = navr_enableLogDevice(engineLog, enable);
  API_PROGRESS("Caller sets engine level logging to %s.", switchText(enable));
  if (rc != NAVR_OK)
    return API_FAIL(NAVR_E_LOG_DEVICE, "Failed to set engine level logging to %s.",
                    switchText(enable));
  return NAVR_OK;
}
