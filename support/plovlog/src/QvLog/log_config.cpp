// The functions of QvLog that say where records go and which of them are written.

#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

#include "QvLog.h"
#include "log_state.h"
#include "log_text.h"

using namespace plovlog;

namespace {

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

void QvLog::setLogVerbose(const char* words) {
  g_log_tag = maskOfWords(textOr(words, ""));
  QV_LOG_INF("LOG level: 0x%x", g_log_tag.load());
}

void QvLog::setLogVerbose(bool on) {
  setLogVerbose(on ? "1" : "0");
}

bool QvLog::isLogInited() {
  return glog().IsDeviceOpened();
}

void QvLog::stopLog() {
  glog().CloseDevice();
}
