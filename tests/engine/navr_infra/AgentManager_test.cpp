#include "AgentManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <thread>

#include "AgentManagerFactory.h"
#include "ContextFactory.h"
#include "Released.h"
#include "infra_doubles.h"
#include "log_recorder.h"

using namespace QV::Infra;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

constexpr RESULT_INFO kSports = {0, 1, {65, 255, 255, 255}, 81, 2};
constexpr RESULT_INFO kThreats = {0, 4, {73, 74, 75, 99}, 100, 100};

// What an agent's operations are to give.
struct Script {
  RESULT_INFO answer = kUnknownResult;
  int analyze = 1;
  int get = 1;
  int release = 1;
  std::chrono::milliseconds delay = {};
};

// Notes its calls: g for getResource, a for doAnalyze and r for releaseResource.
struct ScriptedAgent : IAgentBase {
  int getResource() override { return note('g'), script.get; }
  int releaseResource() override { return note('r'), script.release; }
  int doAnalyze(const MetaInfo*, SHARE_INFO*) override {
    std::this_thread::sleep_for(script.delay);
    return note('a'), script.analyze;
  }
  const RESULT_INFO* getResult() override { return &script.answer; }
  int release() override { return 1; }
  int reset() override { return resetResult; }
  void note(char call) { calls += call; }

  Script script;
  std::string calls;
  int resetResult = 1;
};

std::string show(const RESULT_INFO& r) {
  return testing::PrintToString(
      std::vector<uint32_t>{r.resultCode, r.categoryCount, r.categories[0], r.categories[1],
                            r.categories[2], r.categories[3], r.score, r.confidenceLevel});
}

std::string_view text(const UrlPart& part) {
  return {part.data, part.length};
}

// A context whose manager runs two scripted agents.
class AgentManagerTest : public testing::Test {
 protected:
  static int createManager(NAVR_LOG_DEVICE* log, const NAVR_AGENT_MANAGER_CREATE_PARAM* param,
                           uint32_t size, IAgentManager** manager) {
    const AgentFactory createAgent = [](auto, auto, AGENT_ID id, IAgentBase** agent) {
      *agent = id == AGENT_ID_KRVNCAT ? &page : &domain;
      return 1;
    };
    const NAVR_AGENT_MANAGER_CREATE_PARAM scripted = {param->instanceInfo, &createAgent};
    return QV::App::createAgentMgrInstance(log, &scripted, size, manager);
  }

  void start(const Script& pageScript, const Script& domainScript) {
    page = domain = {};
    page.script = pageScript;
    domain.script = domainScript;
    const AgentManagerFactory factory = createManager;
    const NAVR_CONTEXT_CREATE_PARAM param = {&instanceInfo, &factory, nullptr};
    ILookupContext* created = nullptr;
    ASSERT_EQ(QV::App::createContext(log.device(), &param, sizeof param, &created), 1);
    context.reset(created);
    log.clear();
  }

  int analyze(std::string_view url = "http://example.com/") {
    context->reset();
    uint32_t length = url.size();
    context->addAnalyzeInfo(1, url.data(), &length);
    return context->doAnalyze();
  }

  static inline ScriptedAgent page;
  static inline ScriptedAgent domain;
  test::LogRecorder log;
  test::FakeInstanceInfo instanceInfo;
  Released<ILookupContext> context;
};

TEST_F(AgentManagerTest, AsksEachAgentUntilOneKnows) {
  constexpr RESULT_INFO kAllSkipped = {1, 1, {90, 255, 255, 255}, 71, 0};
  const struct {
    const char* name;
    Script page;
    Script domain;
    const char* calls;
    int result;
    RESULT_INFO answer;
  } kCases[] = {
      {"page known", {kThreats}, {kSports}, "gar/", 1, kThreats},
      {"a result above 3 counts as 1", {kThreats, 7}, {kSports}, "gar/", 1, kThreats},
      {"page unknown", {}, {kSports}, "gar/gar", 1, kSports},
      {"page declined", {kThreats, 2}, {kSports}, "gar/gar", 1, kSports},
      {"no page pattern", {.get = -1}, {kSports}, "g/gar", 1, kSports},
      {"unknown at any level", {{0, 1, {90}, 71, 2}}, {.analyze = 2}, "gar/gar", 1, kUnknownResult},
      {"all skipped", {.analyze = 3}, {.get = 0}, "gar/g", 1, kAllSkipped},
      {"analysis fails", {kThreats, 0}, {kSports}, "gar/", -3821, kUnknownResult},
      {"release fails", {.analyze = 2, .release = -8}, {kSports}, "gar/", -3821, kUnknownResult},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    start(c.page, c.domain);
    EXPECT_EQ(analyze(), c.result);
    EXPECT_EQ(page.calls + '/' + domain.calls, c.calls);
    EXPECT_EQ(show(*context->getResult()), show(c.answer));
  }
}

TEST_F(AgentManagerTest, RefusesAnAnswerOutOfRange) {
  const RESULT_INFO kAnswers[] = {
      {0, 0, {65}, 81, 2},  {0, 5, {65, 65, 65, 65}, 81, 2},
      {0, 1, {0}, 81, 2},   {0, 2, {65, 100}, 81, 2},
      {0, 1, {65}, 101, 2}, {0, 1, {65}, 81, 101},
  };
  for (const RESULT_INFO& answer : kAnswers) {
    SCOPED_TRACE(show(answer));
    start({answer}, {kSports});
    EXPECT_EQ(analyze(), -3821);
    EXPECT_THAT(log.takeErrors(),
                ElementsAre("Invalid agent Analyze Result",
                            "Failed to consolidate Agent analyze result. Agent 1. errno: -13.",
                            "Failed to Analyze in Agent Manager. errno: -4."));
    EXPECT_THAT(context->getResult()->categoryCount, testing::AnyOf(1u, 2u));
  }
}

TEST_F(AgentManagerTest, TestsTheDeadlineOnlyAfterAnAgentWithoutAnAnswer) {
  instanceInfo.option.setTimeout(1);
  start({.delay = 2ms}, {kSports});
  EXPECT_EQ(analyze(), -3820);
  EXPECT_EQ(domain.calls, "");
  EXPECT_TRUE(log.has(3, "Failed to analyze on Agent 1 due to exceed analyze Timeout 1"));

  start({.answer = kSports, .delay = 2ms}, {});
  EXPECT_EQ(analyze(), 1);

  start({.analyze = 2}, {.analyze = 2, .delay = 2ms});
  EXPECT_EQ(analyze(), -3820);
  EXPECT_EQ(context->getResult()->resultCode, 0u);
}

TEST_F(AgentManagerTest, DescribesTheUrlToTheAgents) {
  start({}, {});
  const URL_INFO& info = *context->getMetaInfo()->getURLInfo();
  ASSERT_EQ(analyze("https://WWW.Example.com/A/../B.html?Q#top"), 1);
  // Read after the analysis, when a text on its stack would be gone.
  EXPECT_THAT((std::vector{text(info.url), text(info.host), text(info.port), text(info.path),
                           text(info.query)}),
              ElementsAre("example.com:443/b.html?Q", "example.com", "443", "/b.html", "?Q"));

  const struct {
    const char* url;
    const char* host;
    int hostType;
  } kCases[] = {
      {"http://8.8.8.8/", "8.8.8.8", 1},   {"http://[2001:db8::1]/", "[2001:db8::1]", 2},
      {"http://10.0.0.1/", "", -1},        {"http://8.8.8.8.example/", "8.8.8.8.example", 0},
      {"http://example.com:port/", "", 0},
  };
  for (const auto& [url, host, hostType] : kCases) {
    EXPECT_EQ(analyze(url), 1) << url;
    EXPECT_EQ(text(info.host), host);
    EXPECT_EQ(info.hostType, hostType) << url;
  }
}

TEST_F(AgentManagerTest, ReportsAnAgentThatCannotBeReset) {
  start({}, {});
  domain.resetResult = -5;
  EXPECT_EQ(context->reset(), -3816);
  EXPECT_THAT(log.takeErrors(),
              ElementsAre("Failed to reset Agent working space. errno: -5. AgentID: 2",
                          "Failed to reset Agent Manager. errno: -4."));
}

}  // namespace
