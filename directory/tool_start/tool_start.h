#pragma once

#include <string>

// What both programs do first: ignore SIGPIPE, open /var/plov/log/`name`.log, echo the log on
// standard output and write the banner.
void startTool(const std::string& name);
