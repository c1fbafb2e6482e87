#pragma once

#include <string>

namespace dirscout {

struct Options {
  static constexpr int kDefaultMaxServer = 2;

  std::string domain;
  std::string account;
  std::string password;
  int maxserver = kDefaultMaxServer;
};

// Reads and logs the options, then wipes the password from `argv`, where `ps` would show it.
Options readOptions(int argc, char** argv);

}  // namespace dirscout
