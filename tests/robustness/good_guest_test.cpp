#include <gmock/gmock.h>

#include <cctype>
#include <clocale>
#include <cstdlib>

#include "ascii.h"
#include "hostile_pages.h"
#include "icu_converter.h"
#include "sample_fixture.h"

using namespace test;
using testing::ElementsAre;

namespace {

class GoodGuest : public SampleTest {
 protected:
  // The verdict, and the records that give the scores or the failure behind it.
  std::string answerTo(const SampleRequest& request) {
    log.clear();
    const Verdict verdict = classify(request.url, request.page);
    EXPECT_THAT(verdict.categories, ElementsAre(request.category)) << request.name;

    std::string answer = request.name + ": " + testing::PrintToString(verdict);
    for (const std::string& text : log.texts(NAVR_LEVEL_DETAIL)) {
      if (text.find("Score") != text.npos || text.find("error code") != text.npos)
        answer += '\n' + text;
    }
    return answer;
  }

  const std::vector<SampleRequest> requests = sampleRequests();
};

SampleRequest inCapitals(SampleRequest request) {
  for (std::string* text : {&request.url, &request.page}) {
    for (char& byte : *text)
      byte = ascii::toUpper(byte);
  }
  return request;
}

TEST_F(GoodGuest, AnswersAlikeInAnyLocaleAndLeavesItAlone) {
  const auto importAndAnswer = [&] {
    startOnSample();
    std::vector<std::string> answers;
    for (const SampleRequest& request : requests)
      answers.insert(answers.end(), {answerTo(request), answerTo(inCapitals(request))});
    return answers;
  };
  const std::vector<std::string> plain = importAndAnswer();

  setenv("LOCPATH", LOCALES, 1);
  setenv("LC_ALL", "C", 1);  // What a library would change to if it consulted the environment.
  const std::pair<const char*, int> locales[] = {{"de_DE.UTF-8", 'i'}, {"tr_TR.ISO-8859-9", 0xFD}};
  for (const auto& [name, smallI] : locales) {
    ASSERT_STREQ(std::setlocale(LC_ALL, name), name);
    EXPECT_EQ(importAndAnswer(), plain) << name;
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), name);
    EXPECT_EQ(std::to_string(0.5), "0,500000");
    EXPECT_EQ(std::tolower('I'), smallI);
  }
  std::setlocale(LC_ALL, "C");
}

TEST_F(GoodGuest, AnswersAlikeWhateverTheContextSawBefore) {
  std::vector<SampleRequest> earlier = requests;
  for (const PageOpening& opening : kPageOpenings) {
    for (const HostilePage& kind : kHostilePages)
      earlier.push_back({kind.name, "http://a.example/", hostilePage(opening, kind, 3000), 0});
  }

  for (const SampleRequest& request : requests) {
    context = newContext(instance);
    const std::string first = answerTo(request);
    for (const SampleRequest& before : earlier) {
      classify(before.url, before.page);
      ASSERT_EQ(answerTo(request), first) << "after " << before.name;
    }
  }
}

// Once it has a fault, it writes nothing, and gives this result and this length.
struct Fault {
  const char* name;
  int result;
  uint32_t (*length)(uint32_t room);
};

int convertUnlessFaulty(const char* source, const char* target, const char* input,
                        uint32_t inputLength, char* output, uint32_t* outputLength, void* state) {
  const Fault* fault = *static_cast<const Fault**>(state);
  if (!fault)
    return example::convertWithIcu(source, target, input, inputLength, output, outputLength, state);
  *outputLength = fault->length(*outputLength);
  return fault->result;
}

TEST_F(GoodGuest, FallsBackOnTheHostWhenTheConverterFailsOrLies) {
  const Fault faults[] = {
      {"fails", -1, [](uint32_t room) { return room; }},
      {"claims nothing", 0, [](uint32_t) { return 0U; }},
      {"claims a broken unit", 0, [](uint32_t room) { return room - 1; }},
      {"claims all the room", 0, [](uint32_t room) { return room; }},
      {"claims more than the room", 0, [](uint32_t room) { return room + 1; }},
      {"claims the most", 0, [](uint32_t) { return UINT32_MAX; }},
  };
  const Fault* current = nullptr;
  const NAVR_ENCODING_CONV_INFO converter = {convertUnlessFaulty, &current};
  NAVR_RESOURCE_HANDLE* const pattern = resource.get();
  NAVR_INSTANCE_PARAM param = instanceParam(pattern);
  param.converter = &converter;
  NAVR_INSTANCE_HANDLE* created = nullptr;
  ASSERT_EQ(NAVR_createInstance(&created, &param, sizeof param), NAVR_OK);
  context.reset();
  instance.reset(created);

  for (const Fault& fault : faults) {
    for (const SampleRequest& request : requests) {
      SCOPED_TRACE(request.name + " when it " + fault.name);
      context = newContext(instance);
      const SampleRequest failing = {request.name, request.url, request.page,
                                     classify(request.url).categories.front()};
      current = &fault;
      const std::string first = answerTo(failing);

      // A lie must not bring back what a sound conversion has left in a buffer.
      current = nullptr;
      answerTo(request);
      current = &fault;
      EXPECT_EQ(answerTo(failing), first);
    }
  }
}

}  // namespace
