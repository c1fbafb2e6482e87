// Both programs against Samba. These tests run inside with-dc.

#include <sstream>

#include <gmock/gmock.h>

#include "directory_tools.h"
#include "log_capture.h"
#include "scripted_ldap_server.h"

namespace {

using test::ProcessResult;
using test::ScopedVariable;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

std::string lab(const std::string& name) {
  const char* value = getenv(("LAB_" + name).c_str());
  if (!value)
    throw std::runtime_error("this test runs inside with-dc");
  return value;
}

// Lists a controller for a sub-domain of the lab's.
void addController(const std::string& subdomain, const std::string& host, int port) {
  const ProcessResult run = test::runCommand(
      {"samba-tool", "dns", "add", lab("HOST"), lab("DOMAIN"), "_ldap._tcp.dc._msdcs." + subdomain,
       "SRV", host + ' ' + std::to_string(port) + " 0 100", "--machine-pass", "--use-kerberos=off",
       "--configfile=" + lab("CONFIG")});
  ASSERT_EQ(run.status, 0) << run.err;
}

ProcessResult keepsThePasswordSecret(const char* log, const ProcessResult& run) {
  const std::string logged = test::readLog("/var/plov/log", log);
  EXPECT_THAT(logged, HasSubstr("LOG level: 0xf"));
  EXPECT_THAT(run.out + run.err + logged, Not(HasSubstr(lab("PASSWORD"))));
  return run;
}

ProcessResult scout(const std::string& domain, const std::vector<std::string>& overrides = {}) {
  std::vector<std::string> arguments = {DIRSCOUT,       "--domain",   domain,         "--account",
                                        lab("ACCOUNT"), "--password", lab("PASSWORD")};
  arguments.insert(arguments.end(), overrides.begin(), overrides.end());
  return keepsThePasswordSecret("Dirscout.log", test::runProgram(arguments));
}

// The output without the echoed log, whose lines begin with the time.
std::string resultsOf(const ProcessResult& run) {
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  std::string results;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    if (line.find(':') != 2)
      results += line + '\n';
  }
  return results;
}

// Regular expressions for the results.

std::string block(const std::string& domain, const std::string& role, const std::string& port,
                  int mode) {
  return "\nAUTO DETECT OUTPUT#\n\nAUTO DETECT OUTPUT# domain\\[" + domain + "] role\\[" + role +
         "] hostname\\[dc1.corp.example.test] port\\[" + port +
         "] response_time\\[[0-9]+\\.[0-9]{6}] ldaps_mode\\[" + std::to_string(mode) + "]\n";
}

const std::string kRootDomain =
    "\nAUTO DETECT OUTPUT#\nAUTO DETECT OUTPUT# root_domain\\[corp.example.test]\n";

auto isWholeReport(int mode) {
  return MatchesRegex(block(lab("DOMAIN"), "dc", "389", mode) + kRootDomain +
                      block(lab("DOMAIN"), "gc", "3268", mode));
}

std::string encoded(const std::string& password) {
  return test::runProgram({PLOVCRYPT}, password + '\n').out;
}

// `overrides` are lines that overrule the working settings.
int vet(const std::string& overrides) {
  const std::string settings = "[domain1]\nservers=" + lab("HOST") + ":389\nbase=" + lab("BASE") +
                               "\naccount=" + lab("ACCOUNT") +
                               "\npassword=" + encoded(lab("PASSWORD")) + overrides;
  return keepsThePasswordSecret("ldapvet.log", test::runLdapvet(settings)).status;
}

TEST(LenientController, DirscoutFindsItUnderEveryFormOfName) {
  EXPECT_THAT(resultsOf(scout("CORP.Example.test")), isWholeReport(0));
  for (const char* account : {"CORP\\probe", "probe", "probe@corp.example.test"})
    EXPECT_THAT(resultsOf(scout(lab("DOMAIN"), {"--account", account})), isWholeReport(0));
}

TEST(LenientController, DirscoutSaysWhyItFoundNothing) {
  EXPECT_EQ(scout(lab("BASE"), {"--password", "wrong"}).status, 5);

  const ProcessResult unknown = scout("unknown." + lab("DOMAIN"));
  EXPECT_EQ(unknown.status, 3);
  EXPECT_EQ(unknown.err, "Error: fail to call res_query()");

  addController("dead", lab("HOST"), test::kDeadPort);
  const ProcessResult dead = scout("dead." + lab("DOMAIN"));
  EXPECT_EQ(dead.status, 4);
  EXPECT_THAT(dead.out, AllOf(HasSubstr("unreachable"), Not(HasSubstr("AUTO DETECT"))));

  const ScopedVariable noPlugins("GSS_MECH_CONFIG", "/dev/null");
  const ProcessResult withoutNtlm = scout(lab("DOMAIN"));
  EXPECT_EQ(withoutNtlm.status, 4);
  EXPECT_THAT(withoutNtlm.out, HasSubstr("(gss-ntlmssp) is missing"));
}

TEST(LenientController, DirscoutIsNotHeldUpByASilentServer) {
  const test::ScriptedLdapServer silent;
  addController("mixed", "localhost", silent.port());
  addController("mixed", lab("HOST"), 389);

  // Had it waited, it would have logged the time-out. The sub-domain has no global catalog.
  const std::string domain = "mixed." + lab("DOMAIN");
  const ProcessResult run = scout(domain);
  EXPECT_THAT(resultsOf(run), MatchesRegex(block(domain, "dc", "389", 0) + kRootDomain));
  EXPECT_THAT(run.out, AllOf(HasSubstr("server: localhost,"), Not(HasSubstr("Timed out"))));
  EXPECT_EQ(run.err, "Error: fail to call res_query()");

  addController("mixed", lab("HOST"), 3268);
  EXPECT_THAT(resultsOf(scout(domain, {"--maxserver", "1"})),
              MatchesRegex(block(domain, "dc", "(389|3268)", 0) + kRootDomain));
}

TEST(LenientController, LdapvetTellsWhichStepFailed) {
  EXPECT_EQ(vet(""), 0);
  EXPECT_EQ(vet("account=\nbase="), 0);
  EXPECT_EQ(vet("password=" + encoded("wrong")), 49);
  EXPECT_EQ(vet("base=OU=missing," + lab("BASE")), 251);
}

TEST(ControllerThatDemandsTls, DirscoutFallsBackToStartTls) {
  const ProcessResult run = scout(lab("DOMAIN"));
  EXPECT_THAT(resultsOf(run), isWholeReport(1));
  EXPECT_THAT(run.out, HasSubstr("demands signing"));
  EXPECT_EQ(scout(lab("DOMAIN"), {"--password", "wrong"}).status, 5);
}

TEST(ControllerThatDemandsTls, LdapvetNeedsModeOne) {
  EXPECT_EQ(vet("mode=0"), 8);
  EXPECT_EQ(vet("mode=1"), 0);
}

TEST(ControllerThatDemandsTls, CertificatesAreVerifiedWhateverLibldapIsTold) {
  const ScopedVariable lax("LDAPTLS_REQCERT", "never");
  EXPECT_EQ(vet("mode=1\nservers=" + lab("IP")), 91);

  const ScopedVariable wrongCa("LDAPTLS_CACERT", lab("WRONG_CA"));
  EXPECT_EQ(vet("mode=1"), 91);
  const ProcessResult run = scout(lab("DOMAIN"));
  EXPECT_EQ(run.status, 4);
  EXPECT_THAT(run.out, HasSubstr("the certificate was refused"));
}

}  // namespace
