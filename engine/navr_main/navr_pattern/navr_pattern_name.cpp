#include "navr_pattern_name.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "ascii.h"
#include "cs_dir.h"
#include "navr_file_util.h"
#include "navr_log.h"
#include "number_text.h"
#include "path_text.h"

namespace {

constexpr std::string_view kPrefixes[] = {"nvpf", "nvpd"};  // By type.
constexpr int32_t kEngineVersions = 100;
constexpr int32_t kPatternVersions = 1'000'000;
constexpr int kLongestPath = 4095;

int32_t rankOf(const NAVR_PTN_NAME_INFO& info) {
  return info.engineVersion * kPatternVersions + info.toVersion;
}

class Search {
  NAVR_STEP_OF("navr_findLatestPtnFile");

 public:
  Search(const NAVR_LOG_DEVICE* log, std::string_view directory, int32_t type,
         int32_t minEngineVersion)
      : m_log(log), m_directory(directory), m_type(type), m_minEngineVersion(minEngineVersion) {}

  int run() {
    NAVR_PROGRESS(
        m_log,
        "Begin to find latest pattern file under directory %.*s, file type = %d, engine ver >= %d",
        NAVR_TEXT(m_directory), m_type, m_minEngineVersion);
    char terminated[kLongestPath + 1];
    uint32_t size = sizeof terminated;
    CS_PATH* path = nullptr;
    const int created = cs::copyOut({m_directory}, terminated, &size)
                            ? cs_createPathEx(nullptr, terminated, CS_PATH_NATIVE, &path)
                            : CS_E_FAILED;
    const cs::PathOwner pathOwner(path);
    if (created != CS_OK) {
      NAVR_PROGRESS(m_log, "Can't create handle for search directory %.*s, error code = %d",
                    NAVR_TEXT(m_directory), created);
      return NAVR_E_OUT_OF_RANGE;
    }

    NAVR_PROGRESS(m_log, "Begin to open directory %.*s.", NAVR_TEXT(m_directory));
    CS_DIR* dir = nullptr;
    if (const int rc = cs_openDirEx(nullptr, path, &dir); rc != CS_OK) {
      NAVR_ERROR(m_log, "Can't create handle for search directory %.*s, error code = %d",
                 NAVR_TEXT(m_directory), rc);
      return NAVR_E_FILE_SYSTEM;
    }
    return list(cs::DirOwner(dir).get());
  }

  int report(NAVR_PTN_NAME_INFO* info, char* path, uint32_t* pathSize) const {
    if (rankOf(m_best) == 0) {
      NAVR_PROGRESS(m_log, "No matched file found.");
      return NAVR_E_NOT_FOUND;
    }
    NAVR_PROGRESS(m_log, "Latest matched file: %.*s", NAVR_TEXT(bestPath()));
    if (!cs::copyOut({bestPath()}, path, pathSize))
      return NAVR_E_TOO_SMALL;
    *info = m_best;
    NAVR_PROGRESS(m_log, "Found latest matched file: %.*s", NAVR_TEXT(bestPath()));
    return NAVR_OK;
  }

 private:
  int list(CS_DIR* dir) {
    NAVR_PROGRESS(m_log, "Begin to list files under folder %.*s.", NAVR_TEXT(m_directory));
    for (;;) {
      CS_PATH* entry = nullptr;
      if (const int rc = cs_readDir(dir, &entry); rc != CS_OK)
        return rc == CS_E_END ? NAVR_OK : NAVR_E_FILE_SYSTEM;

      NAVR_DETAIL(m_log, "Found file: %s", cs_getPath(entry));
      if (const int rc = consider(cs_getPath(entry)); rc != NAVR_OK)
        return rc;
    }
  }

  // `name` is terminated.
  int consider(std::string_view name) {
    NAVR_PTN_NAME_INFO info;
    if (!isCandidate(name, &info) || rankOf(info) <= rankOf(m_best))
      return NAVR_OK;

    m_best = info;
    m_bestPathLength = sizeof m_bestPath;
    if (const int rc = navr_joinFilePath(m_directory.data(), m_directory.size(), name.data(),
                                         name.size(), m_bestPath, &m_bestPathLength);
        rc != NAVR_OK) {
      NAVR_ERROR(m_log, "Combine file path for file %.*s failed, error code = %d", NAVR_TEXT(name),
                 rc);
      return NAVR_E_PATH_TOO_LONG;
    }
    NAVR_PROGRESS(m_log, "Found matched file: %.*s", NAVR_TEXT(bestPath()));
    return NAVR_OK;
  }

  bool isCandidate(std::string_view name, NAVR_PTN_NAME_INFO* info) const {
    if (name.size() > kLongestPath) {
      NAVR_WARNING(m_log, "File path %s is too large to process (> %d), skip.", name.data(),
                   kLongestPath);
      return false;
    }
    NAVR_FILE_PATH_PARTS parts;
    if (const int rc = navr_splitFilePath(name.data(), name.size(), &parts); rc != NAVR_OK) {
      NAVR_WARNING(m_log, "Failed to split file path %.*s, error code = %d, skip.", NAVR_TEXT(name),
                   rc);
      return false;
    }
    name.remove_prefix(parts.directoryLength);
    if (navr_checkPtnFileName(name.data(), name.size(), info) != NAVR_OK) {
      NAVR_WARNING(m_log, "File %.*s, is not pattern file, skip.", NAVR_TEXT(name));
      return false;
    }
    NAVR_DETAIL(m_log, "File %.*s: type = %d, engine_ver = %d, to_ver = %d", NAVR_TEXT(name),
                info->type, info->engineVersion, info->toVersion);
    if (info->type != m_type || info->engineVersion < m_minEngineVersion) {
      NAVR_WARNING(m_log, "Type of file %.*s is not correct, skip", NAVR_TEXT(name));
      return false;
    }
    return true;
  }

  std::string_view bestPath() const { return {m_bestPath, m_bestPathLength}; }

  const NAVR_LOG_DEVICE* m_log;
  std::string_view m_directory;
  int32_t m_type;
  int32_t m_minEngineVersion;
  NAVR_PTN_NAME_INFO m_best = {};  // A name whose versions are both 0 never beats this.
  char m_bestPath[kLongestPath + 1] = {};
  uint32_t m_bestPathLength = 0;
};

}  // namespace

int navr_setPtnFileName(const NAVR_PTN_NAME_INFO* info, char* name, uint32_t* size) {
  if (!info || !name || !size || *size == 0)
    return NAVR_E_INVALID_PARAM;
  if (info->type != NAVR_PTN_TYPE_FULL && info->type != NAVR_PTN_TYPE_DELTA)
    return NAVR_E_INVALID_PARAM;
  if (info->engineVersion < 0 || info->toVersion < 0)
    return NAVR_E_INVALID_PARAM;
  if (info->engineVersion >= kEngineVersions || info->toVersion >= kPatternVersions)
    return NAVR_E_OUT_OF_RANGE;
  if (*size <= NAVR_PTN_NAME_LENGTH)
    return NAVR_E_TOO_SMALL;

  *size = std::snprintf(name, NAVR_PTN_NAME_LENGTH + 1, "%s%02u%06u.ptn",
                        kPrefixes[info->type].data(), info->engineVersion, info->toVersion);
  return NAVR_OK;
}

int navr_checkPtnFileName(const char* name, uint32_t length, NAVR_PTN_NAME_INFO* info) {
  if (info)
    *info = {-1, -1, -1};
  if (!name || length == 0 || !info)
    return NAVR_E_INVALID_PARAM;

  const std::string_view text(name, length);
  const auto* const prefix = std::ranges::find(kPrefixes, text.substr(0, 4));
  if (prefix == std::end(kPrefixes))
    return NAVR_E_NOT_FOUND;
  if (length != NAVR_PTN_NAME_LENGTH)
    return NAVR_E_SIZE_MISMATCH;
  if (!text.ends_with(".ptn"))
    return NAVR_E_BAD_EXTENSION;
  const std::string_view digits = text.substr(4, 8);
  if (!std::ranges::all_of(digits, ascii::isDigit))
    return NAVR_E_OUT_OF_RANGE;

  const int32_t rank = primitives::parseInt32(digits).value;
  *info = {static_cast<int32_t>(prefix - kPrefixes), rank / kPatternVersions,
           rank % kPatternVersions};
  return NAVR_OK;
}

int navr_findLatestPtnFile(const NAVR_LOG_DEVICE* log, const char* directory,
                           uint32_t directoryLength, int32_t type, int32_t minEngineVersion,
                           NAVR_PTN_NAME_INFO* info, char* path, uint32_t* pathSize) {
  if (!directory || directoryLength == 0 || type < 0 || minEngineVersion < 0)
    return NAVR_E_INVALID_PARAM;
  if (!info || !path || !pathSize || *pathSize == 0)
    return NAVR_E_INVALID_PARAM;

  Search search(log, {directory, directoryLength}, type, minEngineVersion);
  int rc = search.run();
  if (rc == NAVR_OK)
    rc = search.report(info, path, pathSize);
  NAVR_DETAIL(log, "End to find latest pattern file, return code = %d.", rc);
  return rc;
}
