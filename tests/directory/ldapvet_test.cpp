#include <gmock/gmock.h>

#include "directory_tools.h"
#include "scripted_ldap_server.h"

namespace {

using test::ScriptedLdapServer;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::string domainAt(int port) {
  return "[domain1]\nservers=127.0.0.1:" + std::to_string(port) + '\n';
}

std::string lastLineFor(int result) {
  return result == 255 ? "\nError: fail to initialize ldap module\n"
                       : "\n\nerrorcode=[" + std::to_string(result) + "]\n";
}

TEST(Ldapvet, ReportsFaultySettings) {
  const std::string dead = domainAt(test::kDeadPort);
  const struct {
    std::string settings;
    int status;
    const char* record;
  } kCases[] = {
      {"", 254, "Error: an error in ldap setting file"},
      {"[domain1]\nbase=DC=a\n[domain2]\nservers=b", 254, "Error: an error in ldap setting file"},
      {dead + "password=Clear-Secret", 255, "[domain1]: password is in clear text"},
      {dead + "mode=tls", 255, "[domain1]: mode must be"},
      {dead + "[domain2]\nvendor=other", 255, "[domain2]: vendor must be"},
      {domainAt(65536), 255, "[domain1]: servers must be"},
      {dead + "account=someone", 49, "has an empty password"},
      {dead, 81, "the server is unreachable"},
  };
  for (const auto& [settings, status, record] : kCases) {
    const test::ProcessResult run = test::runLdapvet(settings);
    EXPECT_EQ(run.status, status) << settings;
    EXPECT_THAT(run.out, AllOf(HasSubstr(record), Not(HasSubstr("Clear-Secret"))));
    EXPECT_THAT(run.out, EndsWith(lastLineFor(status)));
  }
  EXPECT_THAT(test::runProgram({LDAPVET}).out, HasSubstr("cannot read /ldap.ini"));
}

TEST(Ldapvet, PassesOnTheResultOfTheBindButNeverAsSuccess) {
  for (const auto& [result, status] : {std::pair{0, 0}, {53, 53}, {305, 49}, {256, 80}}) {
    const ScriptedLdapServer server({{.result = result}, {.result = 0}});
    const test::ProcessResult run = test::runLdapvet(domainAt(server.port()));
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_THAT(run.out, EndsWith(lastLineFor(result)));
  }
}

}  // namespace
