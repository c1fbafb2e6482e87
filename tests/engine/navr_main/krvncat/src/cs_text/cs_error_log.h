#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cs_log.h"

namespace test {

// The message of the last error that `call` logs, or a remark when it does not fail.
std::string failureOf(auto call) {
  CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
  testing::internal::CaptureStderr();
  const auto result = call();
  const std::string log = testing::internal::GetCapturedStderr();
  CS_LOG_setLogType(0);

  if (result != CS_TEXT_E_FAILED)
    return "(did not fail)";
  const std::string marker = ": ERROR: ";
  const size_t start = log.rfind(marker) + marker.size();
  return log.empty() ? log : log.substr(start, log.size() - start - 1);
}

}  // namespace test

#define EXPECT_CS_FAILURE(call, message) EXPECT_EQ(test::failureOf([&] { return call; }), message)
