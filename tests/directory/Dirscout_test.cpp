#include <gmock/gmock.h>
#include <unistd.h>

#include "bind_pass.h"
#include "directory_tools.h"
#include "scripted_ldap_server.h"
#include "srv_records.h"

namespace dirscout {
namespace {

using namespace std::chrono_literals;
using test::ScriptedLdapServer;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::MatchesRegex;

Options optionsOf(std::vector<std::string>& arguments) {
  char name[] = "Dirscout";
  std::vector<char*> argv = {name};
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  return readOptions(argv.size(), argv.data());
}

TEST(Dirscout, ReadsItsOptions) {
  struct {
    std::vector<std::string> arguments;
    std::string domain;
    int maxserver;
  } cases[] = {
      {{"--domain", " DC=a ,\tdc=b,OU=c,DC=", "--maxserver", "3x"}, "a.b", 3},
      {{"--domain", "DC=a", "--maxserver", "0"}, "DC=a", 2},
      {{"--domain", "a", "--domain", "b", "--domain", "DC=c,DC=d", "--maxserver"}, "b.c.d", 2},
      {{"--account", "--domains", "a", "--maxserver", "-1"}, "a", 2},
      {{"--domain", std::string(600, 'a')}, std::string(511, 'a'), 2},
  };
  for (auto& [arguments, domain, maxserver] : cases)
    EXPECT_THAT(optionsOf(arguments), FieldsAre(domain, _, _, maxserver));
}

TEST(Dirscout, WipesEveryPasswordFromItsArguments) {
  std::vector<std::string> line = {"--password", "old", "--account", "me", "--password", "new"};
  EXPECT_THAT(optionsOf(line), FieldsAre("", "me", "new", 2));
  const std::string wiped(3, '\0');
  EXPECT_THAT(line, ElementsAre(_, wiped, _, "me", _, wiped));
}

TEST(Dirscout, PrintsItsBannerAndUsageWithoutAPassword) {
  const test::ProcessResult run =
      test::runProgram({DIRSCOUT, "--domain", "a", "--account", "b", "--password"});
  std::string expected;
  for (const char* text :
       {"-{47}", "", "start Dirscout \\.{3}", "", "domain: a @[^\n]*", "account: b @[^\n]*"})
    expected += std::string("[0-9:.]{12} <INF><0:[0-9]+:[0-9]+> ") + text + '\n';
  EXPECT_THAT(run.out, MatchesRegex(expected + "Usage:\n(Dirscout --domain [^\n]*\n){4}"));
  EXPECT_EQ(run.status, 1);
}

// Each answer is its type, the length of its data, and the data. The question, "corp", is at 0x0c.
std::vector<ad_server_node> parseAnswers(const std::vector<std::string>& answers) {
  std::string hex =
      "0000 8180 0001 000" + std::to_string(answers.size()) + "0000 0000 04636f727000 0021 0001";
  for (const std::string& answer : answers)
    hex += "c00c" + answer.substr(0, 4) + "0001 00000384" + answer.substr(4);
  std::erase(hex, ' ');
  const std::string reply = test::fromHex(hex);
  return parseSrvReply(std::vector<unsigned char>(reply.begin(), reply.end()));
}

TEST(Dirscout, TakesOnlyWellFormedServiceRecords) {
  const std::string b = "0021 000a 0009 0064 0cc4 0162c00c";
  const std::string a = "0021 0009 0000 0064 0185 016100";
  const std::string otherType = "0010 0009 0000 0064 0185 016100";
  const std::string tooShort = "0021 0004 0000 0064";
  const std::string nameOverrunsRecord = "0021 0008 0000 0064 0185 0161";
  const std::string pointerOutOfReply = "0021 0008 0000 0064 0185 c0ff";
  const std::string longerThanReply = "0021 00ff 0000 0064 0185 016100";

  EXPECT_THAT(parseAnswers({otherType, b, nameOverrunsRecord, a, pointerOutOfReply, tooShort}),
              ElementsAre(FieldsAre("b.corp", 3268, 0, 0), FieldsAre("a", 389, 0, 0)));
  EXPECT_THAT(parseAnswers({a, longerThanReply}), testing::IsEmpty());
}

ad_server_node nodeAt(int port) {
  return {"127.0.0.1", static_cast<uint16_t>(port)};
}

void expectASlowServerToBeFound() {
  const ScriptedLdapServer slow({ScriptedLdapServer::challenge(), {.result = 0, .delay = 400ms}});
  const Findings found =
      findConnectable({nodeAt(test::kDeadPort), nodeAt(slow.port())}, {"a", "me", "secret"});
  EXPECT_EQ(found.exit_code, 0);
  EXPECT_THAT(found.servers,
              ElementsAre(FieldsAre("127.0.0.1", slow.port(), 0, testing::Ge(400.0))));
}

// Nobody joins a pass's workers, so the process must end as Dirscout does: without exit handlers,
// which would tear libcrypto down under a worker that is still ending.
TEST(Dirscout, WaitsForASlowServerWhenNoOtherAnswers) {
  EXPECT_EXIT(
      {
        expectASlowServerToBeFound();
        _exit(HasFailure());
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dirscout
