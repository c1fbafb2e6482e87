#include "tool_start.h"

#include <csignal>

#include "QvLog.h"

void startTool(const std::string& name) {
  std::signal(SIGPIPE, SIG_IGN);

  QvLog::setConfig((name + ".log").c_str(), "/var/plov/log");
  QvLog::setLogVerbose(true);
  QvLog::bDupLogToConsole = true;

  const std::string banner[] = {std::string(47, '-'), "", "start " + name + " ...", ""};
  for (const std::string& line : banner)
    QvLog::writeLog3(kLogInf, nullptr, 0, nullptr, line.c_str());
}
