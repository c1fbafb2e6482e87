/*
 * Checks bounded copying, formatting and trimming; the 4-byte buffer cuts text after three
 * characters.
 */
#include "zirk_string.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(ZirkString, CopiesAreBoundedAndTerminated) {
  char out[4];
  // The result is the full source length, 6, even though abc is what fits. A size of 0 writes
  // nothing, so abc is still there afterwards.
  EXPECT_EQ(zirk_strcpy(out, "abcdef", sizeof out), 6u);
  EXPECT_EQ(zirk_strcpy(out, "z", 0), 1u);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(zirk_strncpy(out, sizeof out, "uvwxyz", -1), 0);
  // A count beyond the end of the source is refused and leaves the buffer as it was.
  EXPECT_EQ(zirk_strncpy(out, sizeof out, "a", 4), -1);
  EXPECT_STREQ(out, "uvw");
  EXPECT_EQ(zirk_strncpy(out, sizeof out, "abcdef", 2), 0);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(zirk_snprintf(out, sizeof out, "%d", 12345), 5);
  EXPECT_STREQ(out, "123");
}

TEST(ZirkString, TrimsAnInclusiveRange) {
  const auto trim = [](std::string text) {
    char* first = text.data();
    // The end pointer is inclusive, hence the - 1 here and the + 1 below. NUL bytes are trimmed
    // like blanks, but a single character is left alone even if it is a blank.
    char* last = first + text.size() - 1;
    return zirk_strtrim(&first, &last) == 0 ? std::string(first, last + 1) : "failed";
  };
  EXPECT_EQ(trim(" \0\ta b\r\n\0"s), "a b");
  EXPECT_EQ(trim(" \0 "s), "failed");
  EXPECT_EQ(trim(" "), " ");
}

}  // namespace
