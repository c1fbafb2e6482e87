#include "base64.h"

#include <memory>

#include <gtest/gtest.h>

#include "allocation_probe.h"

namespace {

using namespace std::string_literals;

std::string decode(const std::string& text) {
  unsigned int length = 0;
  const std::unique_ptr<char[]> bytes(Base64Decode(text.c_str(), &length));
  return {bytes.get(), length};
}

TEST(Base64, FollowsRfc4648) {
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\0\x80"s, "+/8AgA=="}};
  for (const auto& [data, text] : kCases) {
    EXPECT_EQ(ToBase64(data), text);
    EXPECT_EQ(decode(text), data);
  }
}

TEST(Base64, SkipsStrangersAndStopsAtThePadding) {
  EXPECT_EQ(decode("Z m:9{v\xFF\nYg=Zm9v"), "foob");
  EXPECT_EQ(decode("Zm9vY"), "foo");
  EXPECT_EQ(FromBase64("YQBi"), "a");
}

TEST(Base64, KeepsWithinBuffers) {
  char text[9];
  EXPECT_EQ(ToB64Enc("foobar", 6, text, 6), 0);
  EXPECT_STREQ(text, "Zm9vY");
  Base64DecodeString(text);
  EXPECT_STREQ(text, "foo");

  unsigned char bytes[] = "####";
  EXPECT_EQ(ToB64Dec("Zm9vYmFy", bytes, 3), 6u);
  EXPECT_EQ(std::string(bytes, bytes + 4), "foo#");
  EXPECT_EQ(ToB64Dec("Zg==", bytes, 3), 1u);
  EXPECT_EQ(std::string(bytes, bytes + 4), "f\0\0#"s);
}

TEST(Base64, DecodeGivesNullWithoutMemory) {
  unsigned int length = 1;
  const test::AllocationProbe failFirst(0);
  EXPECT_EQ(Base64Decode("Zm9v", &length), nullptr);
  EXPECT_EQ(length, 0u);
}

}  // namespace
