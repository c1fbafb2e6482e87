// The calls that create a resource, import a pattern into it and destroy it.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "NAVREPtnFileReader.h"
#include "ResourceFactory.h"
#include "api_log.h"
#include "navr_pattern.h"
#include "navr_pattern_name.h"

using namespace navr;
using namespace QV::Infra;

namespace {

constexpr int kLeastEngineVersion = 1;

// Tests existence, then kind, then permission, so that each cause gets its own log line. `mode`
// takes the R_OK, W_OK and X_OK bits of access(); on a directory X_OK means the right to reach the
// entries inside it.
int _checkDirAccess(const char* path, int mode) {
  struct stat status;
  if (stat(path, &status) != 0) {
    // Saved at once, because the logging below may make calls that change errno.
    const int error = errno;
    // Only a missing path counts as "no directory" here. Other stat failures, such as EACCES on a
    // parent directory, become NAVR_E_FILE_SYSTEM.
    if (error == ENOENT)
      return API_REASON(NAVR_E_NO_DIRECTORY, "Can't find the directory %s.", path);
    return API_REASON(NAVR_E_FILE_SYSTEM, "Failed to get information of directory %s, errno = %d",
                      path, error);
  }
  // stat follows symbolic links, so a link that leads to a directory passes.
  if (!S_ISDIR(status.st_mode))
    return API_REASON(NAVR_E_NO_DIRECTORY, "The path %s is not a directory.", path);
  if (access(path, mode) != 0)
    return API_REASON(NAVR_E_INVALID_PARAM, "No permission to access the directory %s.", path);
  return NAVR_OK;
}

// Holds all the checks on the host's structure, so loadLatestPattern can use the directory without
// testing it again. The null tests come first because the later steps pass the paths to stat and
// to the log.
int checkImportInfo(const NAVR_PATTERN_IMPORT_INFO& info) {
  NAVR_STEP_OF("_importPatternResource");
  if (!info.patternDirectory)
    return API_REASON(NAVR_E_INVALID_PARAM,
                      "Fail to import pattern due to the pattern directory is NULL.");
  if (!info.workingDirectory)
    return API_REASON(NAVR_E_INVALID_PARAM,
                      "Fail to import pattern due to the pattern working directory is NULL.");
  if (!info.languageInfo)
    return API_REASON(NAVR_E_INVALID_PARAM,
                      "Fail to import pattern due to the language info structure is NULL.");
  // The pattern directory is only read, so write permission is not asked for; the working
  // directory below must be writable as well.
  if (const int rc = _checkDirAccess(info.patternDirectory, R_OK | X_OK); rc < NAVR_OK)
    return API_REASON(rc, "Fail to import pattern due to can't access the pattern directory %s.",
                      info.patternDirectory);
  if (const int rc = _checkDirAccess(info.workingDirectory, R_OK | W_OK | X_OK); rc < NAVR_OK)
    return API_REASON(
        rc, "Fail to import pattern due to can't access the pattern working directory %s.",
        info.workingDirectory);
  return NAVR_OK;
}

// Finds the newest full pattern file in `directory` and has the handler load it through a file
// reader. `directory` must not be null, as strlen is applied to it.
int loadLatestPattern(const char* directory, IResourceHandler& handler) {
  NAVR_STEP_OF("_importPatternResource");
  NAVR_PTN_NAME_INFO nameInfo;
  char path[PATH_MAX] = {};
  // Goes in as the capacity of `path` and comes back as the length of the path found, which is
  // then passed to the reader.
  uint32_t length = sizeof path;
  if (const int rc =
          navr_findLatestPtnFile(engineLog, directory, std::strlen(directory), NAVR_PTN_TYPE_FULL,
                                 kLeastEngineVersion, &nameInfo, path, &length);
      rc < NAVR_OK)
    return API_REASON(
        NAVR_E_NO_PATTERN,
        "Fail to import pattern due to unable to find latest pattern path. errno: %d.", rc);
  // The search can succeed and still find nothing; a zero length tells that case apart, and it
  // gets the same code as a failed search.
  if (length == 0)
    return API_REASON(NAVR_E_NO_PATTERN, "Fail to import pattern due to not found pattern path.");

  // The reader lives on this stack frame, so the handler may use it only while loadResource runs.
  QV::App::NAVREPtnFileReader reader(engineLog);
  if (const int rc = reader.setFilePath(path, length); rc < NAVR_OK)
    return API_REASON(NAVR_E_PATTERN_LOAD,
                      "Failed to import pattern due to unable to create Pattern reader. errno: %d.",
                      rc);
  // The handler's own code appears only in the log; the host sees NAVR_E_PATTERN_LOAD for this and
  // for a reader that could not be set up.
  if (const int rc = handler.loadResource(&reader); rc < NAVR_OK)
    return API_REASON(NAVR_E_PATTERN_LOAD,
                      "Failed to import pattern due to unable to load Pattern file. errno: %d.",
                      rc);
  return NAVR_OK;
}

// Checks the arguments from the outside in: pointer, structure size, resource type, then the
// fields. No field of `info` is read until its size has matched.
int _importPatternResource(NAVR_RESOURCE_HANDLE& handle, const NAVR_PATTERN_IMPORT_INFO* info,
                           uint32_t size) {
  constexpr uint32_t kSize = sizeof *info;
  if (!info)
    return API_REASON(NAVR_E_INVALID_PARAM,
                      "Fail to manipulate resource due to invalid resource info parameter");
  // The size must match exactly, so a host built with another layout of the structure is turned
  // away before its fields are misread.
  if (size != kSize)
    return API_REASON(NAVR_E_SIZE_MISMATCH,
                      "Fail to import pattern due to Invalid parameter size (%u), should be %u.",
                      size, kSize);
  if (handle.type != NAVR_RESOURCE_PATTERN)
    return API_REASON(
        NAVR_E_INVALID_PARAM,
        "Fail to import pattern due to mismatched action type (%d) and pattern type (%d).",
        NAVR_ACTION_IMPORT_PATTERN, NAVR_RESOURCE_PATTERN);
  if (const int rc = checkImportInfo(*info); rc < NAVR_OK)
    return rc;

  return loadLatestPattern(info->patternDirectory, *handle.handler);
}

// Reads the version from the header at the start of the loaded pattern data. The host's structure
// is written only after all the checks have passed.
int _getPatternVersionResource(NAVR_RESOURCE_HANDLE& handle, NAVR_VERSION_INFO* info,
                               uint32_t size) {
  constexpr uint32_t kSize = sizeof *info;
  if (!info)
    return API_REASON(NAVR_E_INVALID_PARAM,
                      "Fail to manipulate resource due to invalid resource info parameter");
  if (size != kSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get pattern version due to Invalid parameter size (%u), should be %u.", size,
        kSize);
  if (handle.type != NAVR_RESOURCE_PATTERN)
    return API_REASON(
        NAVR_E_INVALID_PARAM,
        "Fail to get pattern version due to mismatched action type (%d) and pattern type (%d).",
        NAVR_ACTION_GET_PATTERN_VERSION, NAVR_RESOURCE_PATTERN);
  // The resource and its data address are tested separately, with different codes:
  // NAVR_E_RESOURCE_EMPTY when the handler has no resource, NAVR_E_NO_PATTERN when the resource
  // has no data.
  IResource* pattern = handle.handler->getResource();
  if (!pattern)
    return API_REASON(NAVR_E_RESOURCE_EMPTY,
                      "Fail to get pattern version due to resource handler is NULL.");
  const auto* header = static_cast<const NAVR_PTN_HEADER*>(pattern->getDataAddress());
  if (!header)
    return API_REASON(
        NAVR_E_NO_PATTERN,
        "Fail to get pattern version due to no returned pattern file header information.");

  // The header supplies two of the three numbers and the minor one is fixed at 0. An engineVersion
  // of 3 and a toVersion of 120 give the text "3.0.120".
  info->major = header->engineVersion;
  info->minor = 0;
  info->build = header->toVersion;
  if (std::snprintf(info->version, sizeof info->version, "%u.%u.%u", info->major, info->minor,
                    info->build) < 0)
    return API_REASON(NAVR_E_TOO_SMALL, "Failed to prepare pattern version string.");
  info->version[sizeof info->version - 1] = '\0';
  return NAVR_OK;
}

}  // namespace

// On success the host owns `*handle` and gives it back through NAVR_destroyResource.
int NAVR_createResource(NAVR_RESOURCE_HANDLE** handle, NAVR_RESOURCE_TYPE type) {
  if (!hasEngine())
    return API_FAIL(NAVR_E_NOT_CREATED, "Fail to create resource due to Engine not created yet");
  if (!handle)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to create resource due to invalid parameter");
  // The host must set its variable to null before the call. A non-null value is taken for a live
  // resource, and overwriting it would lose that handle.
  if (*handle)
    return API_FAIL(NAVR_E_ALREADY_EXISTS,
                    "Fail to create resource due to resource already created");

  API_PROGRESS("Start to create NAVRE Resource. Type: %d", type);
  if (type != NAVR_RESOURCE_PATTERN)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Failed to create resource due to unknown resource type: %d.", type);
  IResourceHandler* handler = nullptr;
  if (const int rc = QV::App::createResourceHandler(engineLog, RESOURCE_ID_PATTERN, nullptr,
                                                    sizeof(RESOURCE_FACTORY_FUNC_INFO), &handler);
      rc < NAVR_OK)
    return API_FAIL(NAVR_E_RESOURCE_CREATE, "Failed to create resource type %d due to errno: %d",
                    type, rc);

  *handle = new (std::nothrow) NAVR_RESOURCE_HANDLE{handler, type};
  // No handle exists to own the handler at this point, so it is released here or it would leak.
  // `*handle` is null again, which lets the host retry with the same variable.
  if (!*handle) {
    handler->release();
    return API_FAIL(NAVR_E_CREATE_FAILED, "Failed to Create NAVRE resource Handler.");
  }
  API_PROGRESS("Success to create NAVRE Resource. Type: %d", type);
  return NAVR_OK;
}

// The pointer is passed by value, so the host's variable still holds the old address afterwards;
// it must be cleared before it is given to NAVR_createResource again.
int NAVR_destroyResource(NAVR_RESOURCE_HANDLE* handle) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to destroy resource due to invalid parameter");

  API_PROGRESS("Start to destroy resource type: %d.", handle->type);
  // The handler goes first. If its release fails, the handle is not deleted and remains the
  // host's.
  if (const int rc = handle->handler->release(); rc < NAVR_OK)
    return API_FAIL(NAVR_E_RESOURCE_DESTROY, "Failed to destroy resource. type: %d, errno: %d.",
                    handle->type, rc);

  // Reads `handle->type`, so it must stay above the delete.
  API_PROGRESS("Success to destroy resource type: %d.", handle->type);
  delete handle;
  return NAVR_OK;
}

// `action` decides what `info` points to: NAVR_PATTERN_IMPORT_INFO for an import,
// NAVR_VERSION_INFO for a version query. `*size` is only read, and a null `info` is refused by the
// function chosen.
int NAVR_manipulateResource(NAVR_RESOURCE_HANDLE* handle, NAVR_ACTION_ID action, void* info,
                            uint32_t* size) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to manipulate resource due to resource handler not created yet");
  if (!size)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to manipulate resource due to invalid resource info size");

  API_PROGRESS("Start to manipulate resource with Action ID %d.", action);
  // After this test only two actions are left, which is why the choice below needs no third
  // branch. A new action has to be added in both places.
  if (action != NAVR_ACTION_IMPORT_PATTERN && action != NAVR_ACTION_GET_PATTERN_VERSION)
    return API_FAIL(NAVR_E_INVALID_PARAM, "Failed to manipulate resource: unknown Action ID %d.",
                    action);
  const int rc =
      action == NAVR_ACTION_IMPORT_PATTERN
          ? _importPatternResource(*handle, static_cast<NAVR_PATTERN_IMPORT_INFO*>(info), *size)
          : _getPatternVersionResource(*handle, static_cast<NAVR_VERSION_INFO*>(info), *size);
  if (rc < NAVR_OK)
    return API_FAIL(rc, "Failed to manipulate resource with Action ID %d, errno: %d.", action, rc);

  API_PROGRESS("Success to manipulate resource with Action ID %d.", action);
  return NAVR_OK;
}
