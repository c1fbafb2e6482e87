// What the tests of the exported functions share. They give codes as numbers, since a host that
// was compiled long ago knows them only so.
#pragma once

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace test {

inline const Verdict kUnrated;
inline const Verdict kGambling = {{11}, 81, 3};
inline const Verdict kPhishing = {{75}, 49, 3};
inline constexpr char kCasinoUrl[] = "http://www.casino.example/";

// Two patterns that disagree about kCasinoUrl.
inline Pattern gamblingPattern() {
  return {{domainSection({{11, "casino"}})}};
}
inline Pattern phishingPattern() {
  return {{domainSection({{75, "casino"}})}, 2};
}

// Whether a call gave `code`, and its errors hold `reason` and end with the closing record.
inline testing::AssertionResult failed(LogRecorder& log, int result, int code,
                                       const std::string& reason) {
  const bool hasReason = log.has(NAVR_LEVEL_ERROR, reason);
  const std::vector<std::string> errors = log.takeErrors();
  if (result == code && hasReason && errors.back() == "NAVRE ERROR: " + std::to_string(code))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "gave " << result << ", " << testing::PrintToString(errors);
}

// Expects exactly one record for each line of `story`, which gives the beginning of
// "level device function: text". Records written by a function named `navr_...` are left aside.
inline void expectStory(const LogRecorder& log, const std::string& story) {
  std::vector<testing::Matcher<std::string>> expected;
  std::istringstream lines(story);
  for (std::string line; std::getline(lines >> std::ws, line);)
    expected.push_back(testing::StartsWith(line));

  std::vector<std::string> told;
  for (const auto& [level, function, device, text] : log.records()) {
    if (!function.starts_with("navr_"))
      told.push_back(
          (testing::Message() << level << ' ' << device << ' ' << function << ": " << text)
              .GetString());
  }
  EXPECT_THAT(told, testing::ElementsAreArray(expected));
}

}  // namespace test

#define EXPECT_FAILS(call, code, reason) EXPECT_TRUE(test::failed(log, call, code, reason))
