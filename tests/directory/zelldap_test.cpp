#include <future>

#include <gmock/gmock.h>

#include "LDAP_Active_Directory.h"
#include "LDAP_module.h"
#include "LdapModule.h"
#include "directory_tools.h"
#include "scripted_ldap_server.h"

// gss-ntlmssp never frees the digests that it fetches from OpenSSL, which nothing else here uses.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcrypto.so\n";
}

namespace {

using test::ScriptedLdapServer;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Pair;

std::pair<int, std::string> bindWithNtlm(const char* host, int port) {
  char reason[256];
  const int result = LDAP_Active_Directory().doNTLMAuthentication(
      "user@example.com", "secret", host, port, LDAPS_MODE_PLAIN, reason, sizeof reason);
  return {result, reason};
}

int bindSimply(int port, LdapsMode mode) {
  LDAP_module module("127.0.0.1", port, mode, LDAP_VENDOR_OPENLDAP, "", "", "", "", "", "");
  return module.connect();
}

TEST(Zelldap, ReadsTheSampleSettings) {
  ASSERT_EQ(LdapModule::initialize(EXAMPLES_DIR "/ldap", false), 0);
  ASSERT_EQ(g_ldap_config_cache->domains.size(), 2u);

  const LdapDomainNode& first = g_ldap_config_cache->domains.front();
  EXPECT_THAT(first.servers,
              ElementsAre(FieldsAre("dc1.example.com", 389), FieldsAre("dc2.example.com", 389)));
  EXPECT_EQ(first.searchBase, "DC=example,DC=com");
  EXPECT_EQ(first.account, "gateway@example.com");
  EXPECT_EQ(first.password, "example");
  EXPECT_EQ(first.mode, LDAPS_MODE_START_TLS);

  const LdapDomainNode& second = g_ldap_config_cache->domains.back();
  EXPECT_EQ(second.vendor, LDAP_VENDOR_OPENLDAP);
  EXPECT_THAT(second.servers,
              ElementsAre(FieldsAre("ldap.example.org", 389), FieldsAre("2001:db8::10", 1389)));
}

TEST(Zelldap, BlamesTheAccountOnlyWhenTheServerDoes) {
  const ScriptedLdapServer::Reply challenge = ScriptedLdapServer::challenge();
  const struct {
    std::vector<ScriptedLdapServer::Reply> replies;
    int result;
    const char* reason;
  } kCases[] = {
      {{challenge, {0}}, 0, ""},
      {{challenge, {49, "AcceptSecurityContext error, data 52e"}}, -1, "data 52e"},
      {{challenge, {49, "AcceptSecurityContext error, data 80090346"}}, -2, "channel binding"},
      {{challenge, {8}}, -2, "demands signing"},
      {{challenge, {1, "no\x1B[2J escape"}}, -2, "(no[2J escape)"},
      {{challenge, challenge, challenge}, -2, "the bind failed"},
      {{{14, "", "not a challenge"}}, -2, "NTLM failed"},
      {{{0}}, -2, "before it had checked the password"},
  };
  for (const auto& [replies, result, reason] : kCases) {
    const ScriptedLdapServer server(replies);
    EXPECT_THAT(bindWithNtlm("127.0.0.1", server.port()), Pair(result, HasSubstr(reason)));
  }
}

TEST(Zelldap, ConnectsOnlyToTheHostThatItWasGiven) {
  const ScriptedLdapServer server({ScriptedLdapServer::challenge(), {0}});
  for (const char* host : {"", "127.0.0.1:4,ldap://127.0.0.1"})
    EXPECT_THAT(bindWithNtlm(host, server.port()), Pair(-2, HasSubstr("not a valid host")));
}

TEST(Zelldap, GivesUpOnServersThatStall) {
  const ScriptedLdapServer silent;
  const ScriptedLdapServer acceptsStartTls({ScriptedLdapServer::Reply{0}});
  const ScriptedLdapServer beginsTlsRecord({{0}, {.result = 0, .rawBytes = "\x16\x03"}});

  // All at once, since each takes five seconds.
  auto simple = std::async(std::launch::async, bindSimply, silent.port(), LDAPS_MODE_PLAIN);
  auto handshake =
      std::async(std::launch::async, bindSimply, acceptsStartTls.port(), LDAPS_MODE_START_TLS);
  auto record =
      std::async(std::launch::async, bindSimply, beginsTlsRecord.port(), LDAPS_MODE_START_TLS);
  EXPECT_THAT(bindWithNtlm("127.0.0.1", silent.port()), Pair(-2, HasSubstr("Timed out")));
  EXPECT_EQ(simple.get(), 85);
  EXPECT_EQ(handshake.get(), 85);
  EXPECT_EQ(record.get(), 85);
}

}  // namespace
