#include "number_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

template <class T>
struct Case {
  const char* text;
  T value;
  size_t length;
  bool outOfRange = false;
};

template <class T>
void expectParsed(const primitives::ParsedNumber<T>& parsed, const Case<T>& expected) {
  SCOPED_TRACE(expected.text);
  EXPECT_EQ(parsed.value, expected.value);
  EXPECT_EQ(parsed.length, expected.length);
  EXPECT_EQ(parsed.outOfRange, expected.outOfRange);
}

TEST(NumberText, SignedIntegersStopAt32Bits) {
  const Case<int32_t> cases[] = {
      {" \t+12x", 12, 5},
      {"-", 0, 0},
      {"-2147483648", INT32_MIN, 11},
      {"-2147483649", INT32_MIN, 11, true},
      {"2147483648", INT32_MAX, 10, true},
      {"18446744073709551617", INT32_MAX, 20, true},
  };
  for (const auto& c : cases)
    expectParsed(primitives::parseInt32(c.text), c);
}

TEST(NumberText, UnsignedIntegersStopAt32BitsAndWrapWhenNegative) {
  const Case<uint32_t> cases[] = {
      {"4294967295", UINT32_MAX, 10},
      {"4294967296", UINT32_MAX, 10, true},
      {"-2", UINT32_MAX - 1, 2},
      {"0x10", 0, 1},
  };
  for (const auto& c : cases)
    expectParsed(primitives::parseUint32(c.text), c);
}

TEST(NumberText, DecimalsAgreeWithStrtod) {
  for (const char* text : {"0", "-0.25", "0.1", "1e5", "1e", ".5", "5.", " +1.5\r", "1,5", "0x1p4",
                           "inf", "1e999", "1e-310", "1e-999", "", " ", "x"}) {
    errno = 0;
    char* end = nullptr;
    const double value = strtod(text, &end);
    const Case<double> expected{text, value, static_cast<size_t>(end - text), errno == ERANGE};
    expectParsed(primitives::parseDouble(text), expected);
  }
}

TEST(NumberText, ReadsNothingPastTheText) {
  EXPECT_EQ(primitives::parseInt32({"123", 2}).value, 12);
  EXPECT_EQ(primitives::parseDouble({"+1.25", 4}).value, 1.2);
}

}  // namespace
