#include "srv_records.h"

#include <arpa/nameser.h>
#include <dlfcn.h>
#include <resolv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "QvLog.h"
#include "byte_order.h"
#include "owners.h"

namespace dirscout {
namespace {

constexpr const char* kOperation = "locate_many";

using Library = primitives::Owner<void, dlclose>;

// On a system with a folder for each architecture, only the loader knows where it is.
Library openResolver() {
  Library library(dlopen("/lib/libresolv.so.2", RTLD_LAZY));
  return library ? std::move(library) : Library(dlopen("libresolv.so.2", RTLD_LAZY));
}

// Where both streams go to one pipe, the text must not land in a half-written result line.
void printError(const std::string& text) {
  std::fflush(stdout);
  dprintf(STDERR_FILENO, "%s", text.c_str());
}

ExitCode resolverFailure(ExitCode code, const char* text) {
  QV_LOG_SYS_ERROR_AS(kOperation, "%s", text + std::strlen("Error: "));
  printError(text);
  return code;
}

ExitCode askResolver(const std::string& name, std::vector<unsigned char>& reply) {
  const Library resolver = openResolver();
  if (!resolver)
    return resolverFailure(ERROR_INIT_ENVIRONMENT, "Error: fail to load /lib/libresolv.so.2");
  const auto query = reinterpret_cast<decltype(&res_query)>(dlsym(resolver.get(), "res_query"));
  if (!query)
    return resolverFailure(ERROR_INIT_ENVIRONMENT, "Error: fail to fetch symbol res_query()");

  constexpr int kMaxReplyLength = (1 << 20) - 1;
  reply.resize(kMaxReplyLength);
  const int length = query(name.c_str(), ns_c_in, ns_t_srv, reply.data(), kMaxReplyLength);
  if (length < 0)
    return resolverFailure(ERROR_NO_DNS_RECORDS, "Error: fail to call res_query()");
  reply.resize(std::min(length, kMaxReplyLength));
  return DIRSCOUT_OK;
}

std::optional<ad_server_node> serverOf(const ns_msg& message, const ns_rr& record) {
  constexpr int kPortAt = 4;
  constexpr int kTargetAt = 6;
  if (ns_rr_type(record) != ns_t_srv || ns_rr_rdlen(record) <= kTargetAt)
    return std::nullopt;

  char target[1024];
  const int length = dn_expand(ns_msg_base(message), ns_msg_end(message),
                               ns_rr_rdata(record) + kTargetAt, target, sizeof target);
  if (length < 0 || kTargetAt + length > ns_rr_rdlen(record))
    return std::nullopt;
  return ad_server_node{target, primitives::loadBig<uint16_t>(ns_rr_rdata(record) + kPortAt)};
}

}  // namespace

Findings querySrvRecords(const std::string& name) {
  QV_LOG_AS(kOperation, kLogInf, "query = %s", name.c_str());
  std::vector<unsigned char> reply;
  if (const ExitCode code = askResolver(name, reply); code != DIRSCOUT_OK)
    return {code};

  std::vector<ad_server_node> servers = parseSrvReply(reply);
  if (servers.empty()) {
    QV_LOG_AS(kOperation, kLogInf, "not found ldap server");
    printError(QvLog::LogStr("Error: no dns records was found for (%s)", name.c_str()));
    return {ERROR_NO_DNS_RECORDS};
  }
  for (const ad_server_node& server : servers)
    QV_LOG_AS(kOperation, kLogInf, "server: %s,%d", server.hostname.c_str(), server.port);
  return {DIRSCOUT_OK, std::move(servers)};
}

std::vector<ad_server_node> parseSrvReply(std::span<const unsigned char> reply) {
  ns_msg message;
  if (ns_initparse(reply.data(), static_cast<int>(reply.size()), &message) != 0)
    return {};

  std::vector<ad_server_node> servers;
  for (int i = 0; i < ns_msg_count(message, ns_s_an); ++i) {
    ns_rr record;
    if (ns_parserr(&message, ns_s_an, i, &record) != 0)
      continue;
    if (std::optional<ad_server_node> server = serverOf(message, record))
      servers.push_back(std::move(*server));
  }
  return servers;
}

}  // namespace dirscout
