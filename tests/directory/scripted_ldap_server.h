#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "owners.h"

namespace test {

// Plays, on 127.0.0.1, the servers that a real domain controller will not. On each connection in
// turn it gives the replies, one for each request, and then stays silent.
class ScriptedLdapServer {
 public:
  struct Reply {
    int result;
    std::string diagnostic = {};
    std::string saslToken = {};
    std::chrono::milliseconds delay = {};
    std::string rawBytes = {};  // If given, sent in place of an LDAP message.
  };

  // The first reply of an NTLM bind.
  static Reply challenge();

  explicit ScriptedLdapServer(std::vector<Reply> replies = {});
  ~ScriptedLdapServer();

  int port() const { return m_port; }

 private:
  void serve();

  std::vector<Reply> m_replies;
  primitives::Descriptor m_listener;
  int m_port = 0;
  std::thread m_thread;
};

// A port that refuses connections: below those that the system hands out, and of no service.
inline constexpr int kDeadPort = 4;

}  // namespace test
