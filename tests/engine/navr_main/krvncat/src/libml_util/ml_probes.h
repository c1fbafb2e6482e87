// Ways to watch the containers from outside.
#pragma once

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "allocation_probe.h"
#include "ml_log.h"

namespace test {

std::string printedBy(auto work) {
  testing::internal::CaptureStdout();
  work();
  return testing::internal::GetCapturedStdout();
}

std::string loggedBy(auto work) {
  testing::internal::CaptureStderr();
  ml_log::get_ml_log()->set_log_type(LOG_TYPE_STDERR);
  work();
  ml_log::get_ml_log()->set_log_type(LOG_TYPE_NONE);
  const std::string log = testing::internal::GetCapturedStderr();
  return log.substr(0, log.rfind("log ending."));
}

// Fails each allocation of `change` in turn, until it succeeds. No failure may alter `state()`.
void expectAllOrNothing(auto change, auto state) {
  const auto before = state();
  for (size_t failAt = 0;; ++failAt) {
    try {
      const AllocationProbe probe(failAt);
      change();
    } catch (const std::bad_alloc&) {
      ASSERT_EQ(state(), before) << "allocation " << failAt;
      continue;
    }
    EXPECT_GT(failAt, 0u);
    EXPECT_NE(state(), before);
    return;
  }
}

}  // namespace test

#define EXPECT_PRINTS(statement, text) EXPECT_EQ(test::printedBy([&] { statement; }), text)
#define EXPECT_LOGS(statement, text) EXPECT_EQ(test::loggedBy([&] { statement; }), text)
