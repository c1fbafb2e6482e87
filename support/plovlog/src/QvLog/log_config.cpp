// The functions of QvLog that say where records go and which of them are written.

#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ConfigFile.h"
#include "PLOVIPList.h"
#include "QvLog.h"
#include "QvSocketHelper.h"
#include "c_text.h"
#include "log_state.h"
#include "log_text.h"

using namespace plovlog;
using primitives::hasText;
using primitives::orEmpty;

namespace {

// Where an INI file holds the settings; all empty when they did not come from one.
struct ConfigParam {
  std::string section;
  std::string fileKey;
  std::string dirKey;
  std::string verboseKey;
  std::string filterKey;
};

struct Settings {
  ConfigParam config_param;
  time_t g_config_file_mtime = 0;
  std::unique_ptr<PLOVIPList> filterList;

  // Kept until the next change, since a thread may still be looking at it.
  std::unique_ptr<PLOVIPList> g_old_filter_ip_list;
};

// Never destroyed, like the device.
Settings& settings() {
  static auto* instance = new Settings;
  return *instance;
}

const char* textOr(const char* text, const char* fallback) {
  return hasText(text) ? text : fallback;
}

void InitializeSystemLog(const char* fileName, const char* directory) {
  char path[kLineSize];
  TextWriter(path).append("%s/%s", textOr(directory, "/var/plov/log"),
                          textOr(fileName, "http.log"));
  glog().dupToConsole = QvLog::bDupLogToConsole;
  glog().writeToFile = true;
  glog().OpenDevice(path);
}

void useConsoleOnly() {
  QvLog::bDupLogToConsole = true;
  glog().keepWhenClosed = false;
  glog().FlushDanglingRecords();
}

void beginConfiguration() {
  if (g_log_tag == kNotConfigured)
    g_log_tag = 0;
  settings().config_param = {};
}

int maskOfWords(std::string_view words) {
  const auto isOneOf = [words](std::initializer_list<std::string_view> keywords) {
    return std::find(keywords.begin(), keywords.end(), words) != keywords.end();
  };
  constexpr int kQuiet = maskOf(kLogErr) | maskOf(kLogInf);
  constexpr int kVerbose = kQuiet | maskOf(kLogTrans) | maskOf(kLogDbg);
  if (isOneOf({"true", "1", "yes", "on"}))
    return kVerbose;
  if (words == "more")
    return kVerbose | maskOf(kLogMore);
  if (isOneOf({"false", "0", "no", "off"}))
    return kQuiet;

  static constexpr std::pair<std::string_view, enumLogMsgType> kWords[] = {{"inf", kLogInf},
                                                                           {"trans", kLogTrans},
                                                                           {"debug", kLogDbg},
                                                                           {"dbg", kLogDbg},
                                                                           {"more", kLogMore}};
  int mask = maskOf(kLogErr);
  for (const auto& [word, type] : kWords) {
    if (words.find(word) != words.npos)
      mask |= maskOf(type);
  }
  return mask;
}

}  // namespace

void QvLog::setConfig(const char* fileName, const char* directory) {
  beginConfiguration();
  if (fileName || directory)
    InitializeSystemLog(fileName, directory);
  else
    useConsoleOnly();
  QV_LOG_INF("QvLog inited");
}

int QvLog::setConfig(ConfigFile* file, const char* section, const char* fileKey, const char* dirKey,
                     const char* verboseKey, const char* filterKey) {
  beginConfiguration();
  if (file && hasText(section)) {
    ConfigParam& keys = settings().config_param;
    keys = {section, textOr(fileKey, "logfile_prefix"), textOr(dirKey, "logfile"),
            textOr(verboseKey, "verbose"), textOr(filterKey, "verbose_filter")};
    const char* fileName = file->getparam(section, keys.fileKey.c_str());
    InitializeSystemLog(fileName, file->getparam(section, keys.dirKey.c_str()));
    checkLogSetting(file);
  } else {
    useConsoleOnly();
  }
  QV_LOG_INF("QvLog inited");
  return canLog(kLogInf);
}

void QvLog::checkLogSetting(ConfigFile* file) {
  const ConfigParam& keys = settings().config_param;
  if (!file || keys.section.empty() || file->GetFileMTime() == settings().g_config_file_mtime)
    return;

  settings().g_config_file_mtime = file->GetFileMTime();
  if (const char* words = file->getparam(keys.section.c_str(), keys.verboseKey.c_str()))
    setLogVerbose(words);
  if (const char* list = file->getparam(keys.section.c_str(), keys.filterKey.c_str()))
    setLogFilterIPList(list);
}

void QvLog::setLogVerbose(const char* words) {
  g_log_tag = maskOfWords(orEmpty(words));
  QV_LOG_INF("LOG level: 0x%x", g_log_tag.load());
}

void QvLog::setLogVerbose(bool on) {
  setLogVerbose(on ? "1" : "0");
}

void QvLog::setLogFilterIPList(const char* list) {
  std::unique_ptr<PLOVIPList>& current = settings().filterList;
  g_filter_ip_list = nullptr;
  settings().g_old_filter_ip_list = std::exchange(current, nullptr);
  if (!hasText(list))
    return;

  QV_LOG_DBG("setLogFilterIPList: %s", list);
  char buffer[2048];
  char* items = QvSocketHelper::trim(list, buffer, sizeof buffer);
  if (!hasText(items))
    return;

  current = std::make_unique<PLOVIPList>();
  current->AddMultiItems(items);
  if (current->GetNodeCount() != 0)
    g_filter_ip_list = current.get();
}

bool QvLog::isLogInited() {
  return glog().IsDeviceOpened();
}

void QvLog::stopLog() {
  glog().CloseDevice();
}
