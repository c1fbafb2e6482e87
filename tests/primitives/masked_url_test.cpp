#include "masked_url.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::string quoted(std::string_view url) {
  char text[256];
  std::snprintf(text, sizeof text, "<%.*s%s%.*s>", MASKED_URL(url));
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
    EXPECT_EQ(quoted(url), "<" + std::string(shown) + ">") << url;
}

TEST(MaskedUrl, LeavesAUrlWithoutPasswordAsItIs) {
  for (const std::string_view url :
       {"http://alice@host/", "http://alice:@host/", "http://alice%3as3cret@host/",
        "http://host:8080/a:b@c", "http://host?a:b@c", "http://host#a:b@c", "host:8080", "http://",
        ":", ""})
    EXPECT_EQ(quoted(url), "<" + std::string(url) + ">") << url;
}

}  // namespace
