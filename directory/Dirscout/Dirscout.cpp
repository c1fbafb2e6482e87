// Finds the domain controllers and global catalogs of an Active Directory domain in DNS, and prints
// the first that accept an account. The results stand among the echoed log records, each line
// written by one call, so that a worker's record cannot cut into it.

#include <unistd.h>

#include <cstdio>

#include "LDAP_Active_Directory.h"
#include "LdapModule.h"
#include "bind_pass.h"
#include "scout_options.h"
#include "srv_records.h"
#include "string_functions.h"
#include "tool_start.h"

namespace dirscout {
namespace {

constexpr const char* program_name = "Dirscout";
constexpr const char* output_prefix = "AUTO DETECT OUTPUT#";

void printUsage() {
  std::puts("Usage:");
  for (const char* domain : {"example.com", "DC=example,DC=com"}) {
    for (const char* count : {"", " --maxserver [2]"}) {
      std::printf("%s --domain [%s] --account [user@example.com] --password [example]%s\n",
                  program_name, domain, count);
    }
  }
}

// `role` is "dc" or "gc".
Findings locate_many(const std::string& role, const Options& options) {
  constexpr size_t kMaxQueryLength = 2047;
  const std::string query = "_ldap._tcp." + role + "._msdcs." + options.domain;
  Findings listed = querySrvRecords(query.substr(0, kMaxQueryLength));
  if (listed.exit_code != DIRSCOUT_OK)
    return listed;
  return findConnectable(listed.servers, options);
}

void print_detect_result(const char* role, const Findings& found, const Options& options) {
  std::printf("\n%s\n", output_prefix);
  for (const ad_server_node& server : found.servers) {
    std::printf("\n%s domain[%s] role[%s] hostname[%s] port[%d] response_time[%f] ldaps_mode[%d]\n",
                output_prefix, options.domain.c_str(), role, server.hostname.c_str(), server.port,
                server.response_time, server.ldaps_mode);
  }
}

// Empty when the controller does not tell.
std::string rootDomainOf(const ad_server_node& controller, const Options& options) {
  LDAP_Active_Directory directory;
  std::string dn;
  if (directory.doNTLMAuthentication(options.account.c_str(), options.password.c_str(),
                                     controller.hostname.c_str(), controller.port,
                                     controller.ldaps_mode, nullptr, 0) == NTLM_OK)
    directory.GetRootDomainDN(dn);

  std::string root;
  ReverseDomainName(dn.c_str(), root);

  // A server must not be able to add result lines of its own.
  std::erase_if(root, [](unsigned char c) { return c < ' '; });
  return root;
}

ExitCode run(Options options) {
  if (options.domain.empty() || options.account.empty() || options.password.empty()) {
    printUsage();
    return ERROR_INVALID_PARAMETER;
  }
  prldap_install_routines(nullptr, 1);
  LdapModule::fix_dns_name_case(options.domain);

  const Findings controllers = locate_many("dc", options);
  if (controllers.exit_code != DIRSCOUT_OK)
    return controllers.exit_code;
  print_detect_result("dc", controllers, options);
  std::printf("\n%s\n%s root_domain[%s]\n", output_prefix, output_prefix,
              rootDomainOf(controllers.servers.front(), options).c_str());

  if (const Findings catalogs = locate_many("gc", options); catalogs.exit_code == DIRSCOUT_OK)
    print_detect_result("gc", catalogs, options);
  return DIRSCOUT_OK;
}

// Workers may still be binding: no library is torn down under them, and none leaves half a line.
[[noreturn]] void exitAtOnce(ExitCode code) {
  flockfile(stdout);
  std::fflush(stdout);
  _exit(code);
}

}  // namespace
}  // namespace dirscout

int main(int argc, char** argv) {
  using namespace dirscout;
  startTool(program_name);
  exitAtOnce(run(readOptions(argc, argv)));
}
