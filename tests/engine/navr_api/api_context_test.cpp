#include <algorithm>
#include <string>
#include <vector>

#include "allocation_probe.h"
#include "api_expectations.h"
#include "api_handles.h"
#include "test_detection_data.h"

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class ContextApi : public EngineTest {
 protected:
  ContextApi() { start(gamblingPattern()); }

  // Offers that many bytes, and leaves what the library wrote back in `length`.
  int offer(int id, uint32_t count) {
    const std::string data(count, 'a');
    length = count;
    return NAVR_addAnalyzeInfo(context.get(), id, data.data(), &length);
  }

  void setContentBufferSize(uint32_t size) {
    ASSERT_EQ(NAVR_setInstanceOption(instance.get(), 1, &size, sizeof size), 1);
  }

  uint32_t length = 0;
};

TEST_F(ContextApi, RefusesBadArguments) {
  NAVR_CONTEXT_HANDLE* handle = context.get();
  EXPECT_FAILS(NAVR_createContext(nullptr, &handle), -1, "invalid instance");
  EXPECT_FAILS(NAVR_createContext(instance.get(), nullptr), -1, "invalid context");
  EXPECT_FAILS(NAVR_createContext(instance.get(), &handle), -105, "already created");
  EXPECT_FAILS(NAVR_destroyContext(nullptr), -1, "invalid context");
  EXPECT_FAILS(NAVR_resetContext(nullptr), -1, "invalid context");

  EXPECT_FAILS(NAVR_addAnalyzeInfo(nullptr, 1, "", &length), -1, "invalid context");
  EXPECT_FAILS(NAVR_addAnalyzeInfo(handle, 1, nullptr, &length), -1, "analyze info parameter");
  EXPECT_FAILS(NAVR_addAnalyzeInfo(handle, 1, "", nullptr), -1, "analyze info parameter");
  EXPECT_FAILS(offer(3, 0), -1, "unknown analyze info ID (3).");
  EXPECT_FAILS(NAVR_analyzeURL(nullptr, nullptr), -1, "invalid context");
  EXPECT_FAILS(NAVR_analyzeURL(handle, handle), -1, "pvReserved is not NULL");

  NAVR_RESULT_INFO result = {};
  uint32_t size = 16;
  EXPECT_FAILS(NAVR_getResult(nullptr, 0, &result, &size), -1, "invalid context");
  EXPECT_FAILS(NAVR_getResult(handle, 0, nullptr, &size), -1, "invalid result parameter");
  EXPECT_FAILS(NAVR_getResult(handle, 1, &result, &size), -1, "unknown result ID 1.");
  EXPECT_FAILS(NAVR_getResult(handle, 0, &result, &size), -23,
               "size (20) and its actual size (16).");
  EXPECT_EQ(size, 20u);
  EXPECT_EQ(result.categoryCount, 0u);
}

TEST_F(ContextApi, TellsTheStoryOfARequest) {
  start({{pageSection({{65, kHighScore}}), domainSection({{11, "casino"}})}});
  EXPECT_EQ(classify(kCasinoUrl), kGambling);
  expectStory(log, R"(
3 NAVRE NAVR_addAnalyzeInfo: Start to add analyze info 1 in scan context (NAVRE_I#1_C#0).
3 NAVRE NAVR_addAnalyzeInfo: Success to add analyze info 1 in scan context (NAVRE_I#1_C#0).
3 NAVRE NAVR_analyzeURL: start to analyze URL in context (NAVRE_I#1_C#0)
3 NAVRE_I#1_C#0 _doNormalizeRawURL: ZIRKE library normalize URL success
3 NAVRE_I#1_C#0 _doNormalizeRawURL: Convert ZIRKE normalized URL to NAVRE format success
4 NAVRE_I#1_C#0 doAnalyze: Navre analyze timeout is 2000 milliseconds
4 NAVRE_I#1_C#0 doAnalyze: expire time is
4 NAVRE_I#1_C#0 doAnalyze: No page content is provided, skip krvncat.
2 NAVRE_I#1_C#0 _doAnalyzeInAgent: Skip to analyze in Agent ID: 1, errno: 2.
3 NAVRE_I#1_C#0 doAnalyze: skip Agent 1. errno: 3.
4 NAVRE_I#1_C#0 doAnalyze: Begin to classify domain "casino.example" of URL "http://www.casino.
4 NAVRE_I#1_C#0 doAnalyze: Count of Categories in analyze result: 1
4 NAVRE_I#1_C#0 doAnalyze: #0: Category: 11, Score:
4 NAVRE_I#1_C#0 doAnalyze: Classification result of domcat for URL
3 NAVRE_I#1_C#0 doAnalyze: Agent 2 got known result, skip all the other agents
3 NAVRE NAVR_analyzeURL: Success to analyze URL in context (NAVRE_I#1_C#0).
3 NAVRE NAVR_getResult: Start to get analyze result 0 from scan context (NAVRE_I#1_C#0).
3 NAVRE NAVR_getResult: Success to get analyze result 0 from scan context (NAVRE_I#1_C#0).
3 NAVRE NAVR_resetContext: Start to reset scan context (NAVRE_I#1_C#0)
3 NAVRE NAVR_resetContext: Success to reset scan context (NAVRE_I#1_C#0).
)");
}

TEST_F(ContextApi, QuotesNoPasswordOfAUrl) {
  start({{pageSection({{65, kHighScore}}), domainSection({{11, "casino"}})}});
  // Malformed, private, an address, and normalised with a port of "1" and a path of the rest; then
  // refused for a scheme that the normaliser does not know, normalised with a file name extension
  // or a host made of the user information, quoted with control characters, normalised with a
  // host of a scheme whose colon is written twice, and refused for a scheme after an "@".
  const std::pair<const char*, const char*> kUrls[] = {
      {"http://alice:s3cret@www.casino.example/", "http://alice:***@www.casino.example/"},
      {"http://10.0.0.1:s3cret@casino.example/", "http://10.0.0.1:***@casino.example/"},
      {"http://8.8.8.8:1%2fs3cret@x/", "http://8.8.8.8:***@x/"},
      {"http://casino:1%2fs3cret@x/a.html", "http://casino:***@x/a.html"},
      {"http://casino:1%2fs3cret@x/a.png", "http://casino:***@x/a.png"},
      {"http://---:1%2fs3cret@x/", "http://---:***@x/"},
      {"http://bakery:1%2fs3cret@x/", "http://bakery:***@x/"},
      {"http%3a//alice:s3cret@www.casino.example/", "http%3a//alice:***@www.casino.example/"},
      {"http:\t//alice:s3cret@www.casino.example/", "http:%09//alice:***@www.casino.example/"},
      {"http://casino:1%2fx.s3cret@h", "http://casino:***@h"},
      {"casino:1%2fx.s3cret@h", "casino:***@h"},
      {"http://alice%3as3cret@casino.example/", "http://alice%3a***@casino.example/"},
      {"http://alice:s3cret@casino.example/\r\nx", "http://alice:***@casino.example/%0D%0Ax"},
      {"http://casi\tno.example/a.ht\nml", "http://casi%09no.example/a.ht%0Aml"},
      {"http%25%33%61//alice:s3cret@www.casino.example/",
       "http%25%33%61//alice:***@www.casino.example/"},
      {"x@http://alice:s3cret@www.casino.example/", "x@http://alice:***@www.casino.example/"},
      // A URL that begins inside another: pasted twice, behind another scheme, in a path or in a
      // query. Then URLs that hold one without a password, quoted whole.
      {"http://http//alice:s3cret@www.casino.example/a.html",
       "http://http//alice:***@www.casino.example/a.html"},
      {"http://http://alice:s3cret@www.casino.example/a.html",
       "http://http://alice:***@www.casino.example/a.html"},
      {"https://https://alice:s3cret@www.casino.example/",
       "https://https://alice:***@www.casino.example/"},
      {"ftp://ftp://alice:s3cret@www.casino.example/", "ftp://ftp://alice:***@www.casino.example/"},
      {"http:http://alice:s3cret@www.casino.example/", "http:http://alice:***@www.casino.example/"},
      {"view-source:http://alice:s3cret@www.casino.example/",
       "view-source:http://alice:***@www.casino.example/"},
      {"feed:http://alice:s3cret@www.casino.example/", "feed:http://alice:***@www.casino.example/"},
      {"jar:http://alice:s3cret@www.casino.example/", "jar:http://alice:***@www.casino.example/"},
      {"http://web.archive.org/web/2001/ftp://alice:s3cret@www.casino.example/a.html",
       "http://web.archive.org/web/2001/ftp://alice:***@www.casino.example/a.html"},
      {"http://example.org/login?next=http://alice:s3cret@www.casino.example/a.html",
       "http://example.org/login?next=http://alice:***@www.casino.example/a.html"},
      {"http://example.org/login?next=http%3A%2F%2Falice%3As3cret%40www.casino.example%2Fa.html",
       "http://example.org/login?next=http%3A%2F%2Falice%3A***%40www.casino.example%2Fa.html"},
      {"http://example.org/a?b=http://c.example/d", "http://example.org/a?b=http://c.example/d"},
      {"http://h.example/redirect?to=https://w.example:443/x",
       "http://h.example/redirect?to=https://w.example:443/x"},
      {"http://www.casino.example/a.html?to=http://w.example:8080/x",
       "http://www.casino.example/a.html?to=http://w.example:8080/x"},
  };
  // No page, one that the page classifier rates, and one that it cannot.
  const std::string kPages[] = {"", englishPage(), kFrench.utf8};
  for (const auto& [url, shown] : kUrls) {
    for (const std::string& page : kPages) {
      SCOPED_TRACE(testing::Message() << url << " with a page of " << page.size() << " bytes");
      classify(url, page);
      int quoting = 0;
      for (const LogRecorder::Record& record : log.records()) {
        EXPECT_THAT(record.text, Not(HasSubstr("s3cret")));
        EXPECT_TRUE(std::none_of(record.text.begin(), record.text.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        })) << record.text;
        quoting += record.text.find(shown) != std::string::npos;
      }
      EXPECT_NE(quoting, 0);
      log.clear();
    }
  }
}

TEST_F(ContextApi, TakesOneUrlThatFits) {
  EXPECT_EQ(offer(1, 0), 1);
  EXPECT_THAT(log.texts(2), ElementsAre("data length is zero."));
  EXPECT_FAILS(offer(1, 2'319), -301, "(NAVRE_I#0_C#0). errno: -301");
  EXPECT_EQ(length, 2'318u);
  EXPECT_FAILS(NAVR_analyzeURL(context.get(), nullptr), -3819,
               "both URL and page content are invalid");

  std::string longest = std::string(kCasinoUrl) + '#';
  longest.resize(2'318, 'a');
  EXPECT_EQ(addUrl(context.get(), longest), 1);
  EXPECT_FAILS(offer(1, 5), -105, "errno: -105");
  EXPECT_EQ(classify(""), kGambling);

  EXPECT_EQ(verdictOf(resultOf(context.get())), kUnrated);
  EXPECT_EQ(NAVR_analyzeURL(context.get(), nullptr), -3819);
}

TEST_F(ContextApi, TakesContentUpToTheSizeItWasCreatedWith) {
  setContentBufferSize(512);
  EXPECT_EQ(offer(2, 600), 1);
  EXPECT_EQ(length, 600u);

  context = newContext(instance);
  for (int request = 0; request < 2; ++request) {
    EXPECT_EQ(offer(2, 300), 1);
    EXPECT_EQ(length, 300u);
    EXPECT_EQ(offer(2, 300), 1);
    EXPECT_EQ(length, 212u);
    EXPECT_FAILS(offer(2, 1), -3818, "(NAVRE_I#0_C#1). errno: -3818");
    EXPECT_EQ(classify(""), kUnrated);
  }
}

TEST_F(ContextApi, OnlyARatedResultClearsTheResultCode) {
  const auto codeAfter = [&](const char* url) {
    classify(url);
    return resultOf(context.get()).resultCode;
  };
  EXPECT_EQ(codeAfter("http://bakery.example/"), 0u);
  EXPECT_EQ(codeAfter("http://8.8.8.8/"), 1u);
  EXPECT_EQ(codeAfter("http://bakery.example/"), 1u);
  EXPECT_EQ(codeAfter(kCasinoUrl), 0u);
}

TEST_F(ContextApi, HandsOutNoResultThatIsOutOfRange) {
  const struct {
    NAVR_RESULT_INFO kept;
    int firstCategory;
  } kCases[] = {
      {{1, 1, {65}, 100, 2}, 90},
      {{1, 1, {65}, 0, 2}, 90},
      {{1, 1, {65}, 81, 101}, 90},
      {{1, 2, {65, 100}, 81, 2}, 65},
  };
  for (const auto& [kept, firstCategory] : kCases) {
    // The real agents give no such result.
    *const_cast<NAVR_RESULT_INFO*>(context->context->getResult()) = kept;
    NAVR_RESULT_INFO result = {};
    uint32_t size = sizeof result;
    EXPECT_FAILS(NAVR_getResult(context.get(), 0, &result, &size), -17, "ID: 0. errno: -17");
    EXPECT_THAT(result,
                testing::FieldsAre(0u, 1u, ElementsAre(firstCategory, 255, 255, 255), 71u, 0u));
  }
}

TEST_F(ContextApi, HoldsAThousandContexts) {
  log.setHighestLevel(1);
  setContentBufferSize(512);
  std::vector<ContextOwner> others;
  while (others.size() < 999)
    others.push_back(newContext(instance));

  NAVR_CONTEXT_HANDLE* oneTooMany = nullptr;
  EXPECT_FAILS(NAVR_createContext(instance.get(), &oneTooMany), -3811, "in instance. errno: -3812");
  others.pop_back();
  EXPECT_EQ(test::classify(newContext(instance).get(), kCasinoUrl), kGambling);
}

TEST_F(ContextApi, AWarmRequestAllocatesNothing) {
  log.mute();
  classify(kCasinoUrl);
  const AllocationProbe probe;
  addUrl(context.get(), kCasinoUrl);
  NAVR_analyzeURL(context.get(), nullptr);
  const NAVR_RESULT_INFO result = resultOf(context.get());
  NAVR_resetContext(context.get());
  EXPECT_EQ(probe.count(), 0u);
  EXPECT_EQ(verdictOf(result), kGambling);
}

}  // namespace
