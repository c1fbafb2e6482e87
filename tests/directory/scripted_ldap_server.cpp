#include "scripted_ldap_server.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <system_error>

#include "test_files.h"

namespace test {
namespace {

std::string twoBytes(size_t number) {
  return {static_cast<char>(number >> 8), static_cast<char>(number)};
}

// A BER element.
std::string element(int tag, const std::string& content) {
  return twoBytes(tag << 8 | 0x82) + twoBytes(content.size()) + content;
}

// The response of the request's kind, under its message ID, which is a single byte here.
std::string responseTo(const unsigned char* request, const ScriptedLdapServer::Reply& reply) {
  constexpr int kSearch = 0x63, kSearchDone = 0x65;
  const unsigned char* id = request + 2 + (request[1] & 0x80 ? request[1] & 0x7F : 0);
  const int operation = id[3];

  std::string fields =
      element(0x0A, twoBytes(reply.result)) + element(0x04, "") + element(0x04, reply.diagnostic);
  if (!reply.saslToken.empty())
    fields += element(0x87, reply.saslToken);
  return element(0x30, std::string(id, id + 3) +
                           element(operation == kSearch ? kSearchDone : operation + 1, fields));
}

}  // namespace

ScriptedLdapServer::Reply ScriptedLdapServer::challenge() {
  // From the server "Server" of the domain "Domain", with the flags of a bind without signing.
  return {14, "",
          fromHex("4e544c4d53535000020000000c000c0038000000058289a20123456789abcdef0000000000000000"
                  "2400240044000000060070170000000f53006500720076006500720002000c0044006f006d006100"
                  "69006e0001000c0053006500720076006500720000000000")};
}

ScriptedLdapServer::ScriptedLdapServer(std::vector<Reply> replies)
    : m_replies(std::move(replies)), m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address = {AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(m_listener.get(), generic, size) != 0 || listen(m_listener.get(), SOMAXCONN) != 0 ||
      getsockname(m_listener.get(), generic, &size) != 0)
    throw std::system_error(errno, std::generic_category(), "listen");
  m_port = ntohs(address.sin_port);
  m_thread = std::thread(&ScriptedLdapServer::serve, this);
}

ScriptedLdapServer::~ScriptedLdapServer() {
  shutdown(m_listener.get(), SHUT_RDWR);
  m_thread.join();
}

void ScriptedLdapServer::serve() {
  std::vector<primitives::Descriptor> clients;
  while (clients.emplace_back(accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC))) {
    for (const Reply& reply : m_replies) {
      unsigned char request[4096] = {};
      if (recv(clients.back().get(), request, sizeof request, 0) <= 0)
        break;
      std::this_thread::sleep_for(reply.delay);
      const std::string response =
          reply.rawBytes.empty() ? responseTo(request, reply) : reply.rawBytes;
      send(clients.back().get(), response.data(), response.size(), MSG_NOSIGNAL);
    }
  }
}

}  // namespace test
