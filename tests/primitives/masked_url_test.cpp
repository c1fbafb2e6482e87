#include "masked_url.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::string logged(std::string_view url) {
  char text[primitives::MaskedUrl::kMaxSize + 3];
  std::snprintf(text, sizeof text, "<%.*s>", MASKED_URL(url));
  return text;
}

TEST(MaskedUrl, HidesThePasswordOfTheUserInformation) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"http://alice:s3cret@host/a", "http://alice:***@host/a"},
      {"HTTPS://alice:s3cret@host:8080/a?b#c", "HTTPS://alice:***@host:8080/a?b#c"},
      {"h%74tp://alice:s3cret@host", "h%74tp://alice:***@host"},
      {"http:\\\\alice:s3cret@host/", "http:\\\\alice:***@host/"},
      {"http:alice:s3cret@host/", "http:***@host/"},
      {"alice:s3cret@host/a:b@c", "alice:***@host/a:b@c"},
      {"//alice:s3cret@host", "//alice:***@host"},
      {"ftp://alice:s3:cr@et@host/", "ftp://alice:***@host/"},
      {"http://:s3cret@host/", "http://:***@host/"},
      {"http://alice:s3cret@", "http://alice:***@"},
      {"http://alice:1%2fs3cret@host/", "http://alice:***@host/"},
  };
  for (const auto& [url, shown] : kCases)
    EXPECT_EQ(logged(url), "<" + std::string(shown) + ">") << url;
}

TEST(MaskedUrl, LeavesAUrlWithoutPasswordAsItIs) {
  for (const std::string_view url :
       {"http://alice@host/", "http://alice:@host/", "http://alice%3as3cret@host/",
        "http://host:8080/a:b@c", "http://host?a:b@c", "http://host#a:b@c", "host:8080", "http://",
        ":", ""})
    EXPECT_EQ(logged(url), "<" + std::string(url) + ">") << url;
}

// A record holds no more, and a password at its end is hidden all the same.
TEST(MaskedUrl, KeepsAsMuchAsARecordHolds) {
  const std::string path(primitives::MaskedUrl::kMaxSize, 'a');
  EXPECT_EQ(
      logged("http://alice:s3cret@host/" + path),
      "<" + ("http://alice:***@host/" + path).substr(0, primitives::MaskedUrl::kMaxSize) + ">");
  const std::string user(primitives::MaskedUrl::kMaxSize, 'u');
  EXPECT_EQ(logged("http://" + user + ":s3cret@host/"),
            "<" + ("http://" + user).substr(0, primitives::MaskedUrl::kMaxSize) + ">");
}

}  // namespace
