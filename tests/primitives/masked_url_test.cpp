#include "masked_url.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

std::string logged(std::string_view url) {
  return "<" + std::string(primitives::MaskedUrl(url).c_str()) + ">";
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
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

// However the scheme's separator and the user information's marks are spelled.
TEST(MaskedUrl, HidesThePasswordOfAnyUrlThatAReaderMayTakeForOne) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"http%3a//alice:s3cret@www.casino.example/", "http%3a//alice:***@www.casino.example/"},
      {"http%3A%2F%2Falice:s3cret@h", "http%3A%2F%2Falice:***@h"},
      {"HTTP%3a%2f/alice:s3cret@h", "HTTP%3a%2f/alice:***@h"},
      {"http%253a%252f%252falice:s3cret@h", "http%253a%252f%252falice:***@h"},
      {"http: // alice:s3cret@h", "http: // alice:***@h"},
      {" http%3a%09%2f%2falice:s3cret@h", " http%3a%09%2f%2falice:***@h"},
      {"http:%5c%5calice:s3cret@h", "http:%5c%5calice:***@h"},
      {"http:/alice:s3cret@h", "http:/alice:***@h"},
      {"http:::///alice:s3cret@h", "http:::///alice:***@h"},
      {"\\\\alice:s3cret@h", "\\\\alice:***@h"},
      {"%2f%2falice:s3cret@h", "%2f%2falice:***@h"},
      {"x@http://alice:s3cret@h", "x@http://alice:***@h"},
      {"a@b%40c%3a//alice:s3cret@h", "a@b%40c%3a//alice:***@h"},
      // A URL may begin after the "@" of an authority, whether or not a scheme comes first.
      {"x@//alice:s3cret@h", "x@//alice:***@h"},
      {"@//alice:s3cret@h", "@//alice:***@h"},
      {"x@/alice:s3cret@h", "x@/alice:***@h"},
      {"x:y@http://alice:s3cret@h", "x:***@http://alice:***@h"},
      {"mailto:x@http://alice:s3cret@h", "mailto:***@http://alice:***@h"},
      {"http://x@http://alice:s3cret@h", "http://x@http://alice:***@h"},
      // Escaped marks of the user information.
      {"http://alice%3as3cret@host/", "http://alice%3a***@host/"},
      {"alice%3As3cret@host", "alice%3A***@host"},
      {"http://alice%253as3cret@host/", "http://alice%253a***@host/"},
      // Written twice with the digits escaped, as a reader that decodes twice takes it.
      {"http%25%33%61//alice:s3cret@h", "http%25%33%61//alice:***@h"},
      {"http%%33A%2f/alice:s3cret@h", "http%%33A%2f/alice:***@h"},
      {"http://alice%25%33%61s3cret@host/", "http://alice%25%33%61***@host/"},
      {"http://alice:s3cret%%34%30host/", "http://alice:***%%34%30host/"},
      {"http://alice:s3cret%40host/", "http://alice:***%40host/"},
      {"http://casino:1%2fx.s3cret@h", "http://casino:***@h"},
      // A browser drops tabs and line breaks, even inside an escape.
      {"http://alice%3\tAs3cret@h/", "http://alice%3%09A***@h/"},
      {"http://alice%3\nAs3cret@h/", "http://alice%3%0AA***@h/"},
      {"http://alice%\r3As3cret@h/", "http://alice%%0D3A***@h/"},
      {"http://alice%25\t3As3cret@h/", "http://alice%25%093A***@h/"},
      {"http://alice%%3\t3As3cret@h/", "http://alice%%3%093A***@h/"},
      {"http://alice:s3cret%4\t0h/", "http://alice:***%4%090h/"},
      {"http://h/?next=http%3A%2F%2Falice%3\tAs3cret%40h",
       "http://h/?next=http%3A%2F%2Falice%3%09A***%40h"},
      // Neither a "\" nor an escape ends the authority.
      {"http://alice:s3cret\\x@h/", "http://alice:***@h/"},
      {"http://alice:s3cret%2f%3f%23@h/", "http://alice:***@h/"},
      // One slash may begin a password as well as end a scheme.
      {"alice:%2fs3cret@host", "alice:***@host"},
      {"http:\\alice:s3cret@h", "http:***@h"},
  };
  for (const auto& [url, shown] : kCases)
    EXPECT_EQ(logged(url), "<" + std::string(shown) + ">") << url;
}

// Wherever a URL may begin in the text: after two slashes, or after a colon and what follows it.
TEST(MaskedUrl, HidesThePasswordWhereverAUrlBegins) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"http://http//alice:s3cret@www.casino.example/a.html",
       "http://http//alice:***@www.casino.example/a.html"},
      {"http://http://alice:s3cret@www.casino.example/a.html",
       "http://http://alice:***@www.casino.example/a.html"},
      {"https://https://alice:s3cret@h/", "https://https://alice:***@h/"},
      {"ftp://ftp://alice:s3cret@h/", "ftp://ftp://alice:***@h/"},
      {"http:http://alice:s3cret@h/", "http:http://alice:***@h/"},
      {"view-source:http://alice:s3cret@h/", "view-source:http://alice:***@h/"},
      {"feed:http://alice:s3cret@h/", "feed:http://alice:***@h/"},
      {"jar:http://alice:s3cret@h/a.jar!/b", "jar:http://alice:***@h/a.jar!/b"},
      {"http://web.archive.org/web/2001/ftp://alice:s3cret@h/",
       "http://web.archive.org/web/2001/ftp://alice:***@h/"},
      {"http://example.org/login?next=http://alice:s3cret@h/",
       "http://example.org/login?next=http://alice:***@h/"},
      {"http://example.org/login?next=http%3A%2F%2Falice%3As3cret%40www.casino.example%2Fa",
       "http://example.org/login?next=http%3A%2F%2Falice%3A***%40www.casino.example%2Fa"},
      {"http://h/#x=ftp:\\\\alice:s3cret@h", "http://h/#x=ftp:\\\\alice:***@h"},
      {"http://h/a//alice:s3cret@h", "http://h/a//alice:***@h"},
      {"http//alice:s3cret@h", "http//alice:***@h"},
      {"http;//alice:s3cret@h", "http;//alice:***@h"},
      {"http://h/a?b=c&d=%2F%2Falice:s3cret@h", "http://h/a?b=c&d=%2F%2Falice:***@h"},
      {"x@y@//a@//alice:s3cret@h", "x@y@//a@//alice:***@h"},
      {"http://h/a/http::s3cret@h", "http://h/a/http::***@h"},
      {"http://h/a/x: :s3cret@h", "http://h/a/x: :***@h"},
      // At the start, where two slashes after the first colon make it a scheme's.
      {"http::\\\\s3cret@h/", "http::***@h/"},
      {"http::%5C%5Cs3cret@h/", "http::***@h/"},
      {"http: :%2f%2fs3cret@h/", "http: :***@h/"},
      {"x@:\\\\s3cret@h/", "x@:***@h/"},
      {"x@http:\\\\alice:s3cret@h/", "x@http:***@h/"},
      // What may be no scheme is user information.
      {"al_ice:\\\\s3cret@host", "al_ice:***@host"},
      {"a b:\\\\s3cret@h", "a b:***@h"},
      {"1alice:\\\\s3cret@h", "1alice:***@h"},
      {"al%69ce:\\\\s3cret@host", "al%69ce:***@host"},
      {"alice smith:%2F%2Fs3cret@host", "alice smith:***@host"},
      {":\\\\s3cret@h", ":***@h"},
      {"%20http:\\\\alice:s3cret@h", "%20http:***@h"},
      {"\x7fhttp:\\\\alice:s3cret@h", "%7Fhttp:***@h"},
      {" \thttp:\\\\alice:s3cret@h", " %09http:\\\\alice:***@h"},
      {"x-y.z+1:\\\\alice:s3cret@h", "x-y.z+1:\\\\alice:***@h"},
      {"http://a:b@h/?u=ftp://alice:s3cret@h", "http://a:***@h/?u=ftp://alice:***@h"},
  };
  for (const auto& [url, shown] : kCases)
    EXPECT_EQ(logged(url), "<" + std::string(shown) + ">") << url;
}

TEST(MaskedUrl, LeavesAUrlWithoutPasswordAsItIs) {
  for (const std::string_view url : {"http://alice@host/",
                                     "http://alice:@host/",
                                     "http://host:8080/a:b@c",
                                     "http://host?a:b@c",
                                     "http://host#a:b@c",
                                     "host:8080",
                                     "http://",
                                     ":",
                                     "",
                                     "http%3a//alice@host/",
                                     "http%3A%2F%2Falice@host/",
                                     "HTTP:\\\\alice@host/",
                                     "//alice@host",
                                     "http://h/%3a@x",
                                     "http://alice@host:8080/a",
                                     "x@host:8080/a",
                                     "http://x@y//a:b",
                                     "x@//host:8080/a",
                                     "http://example.org/a?b=http://c.example/d",
                                     "http://h.example/redirect?to=https://w.example:443/x",
                                     "http://web.archive.org/web/2001/http://w.example:8080/a:b",
                                     "http://h/a?next=http%3A%2F%2Fw.example%3A443%2Fx",
                                     "http://h//x:y/z@w",
                                     "http://h/a:b:c?d:e"})
    EXPECT_EQ(logged(url), "<" + std::string(url) + ">") << url;
}

// So that a record is one line, and its text ends where it does.
TEST(MaskedUrl, EscapesControlCharacters) {
  using namespace std::string_view_literals;
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"http://host/a\nb", "http://host/a%0Ab"},
      {"http://host/\r\n\t\x1f\x7f x", "http://host/%0D%0A%09%1F%7F x"},
      {"http://host/a\0b"sv, "http://host/a%00b"},
      {"http:\r\n//alice:s3cret@h\n", "http:%0D%0A//alice:***@h%0A"},
      {"http://alice:s3\ncret@h", "http://alice:***@h"},
      {"http://h\xc3\xa9/%0a", "http://h\xc3\xa9/%0a"},
  };
  for (const auto& [url, shown] : kCases)
    EXPECT_EQ(logged(url), "<" + std::string(shown) + ">") << url;
}

// What may be a password running on past the cut, as in "http://alice:s3cret@x@host/", is hidden.
TEST(MaskedUrl, HidesAllThatMayBeAPasswordInACopyCutShort) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"http://alice:s3cr", "http://alice:***"},
      {"http://alice:s3cret@x", "http://alice:***"},
      {"http://alice@host:80", "http://alice@host:***"},
      {"alice%3as3cr", "alice%3a***"},
      {"http%3a//alice:s3", "http%3a//alice:***"},
      {"http:\t//alice:s3\n", "http:%09//alice:***"},
      // The authority ends before the cut.
      {"http://alice:s3cret@host/a:b", "http://alice:***@host/a:b"},
      {"http://host:8080/a:b@c", "http://host:8080/a:b@c"},
      {"http://host?a:b", "http://host?a:b"},
      {"http://alice", "http://alice"},
      {"http://alice:", "http://alice:"},
  };
  for (const auto& [copy, shown] : kCases) {
    EXPECT_STREQ(primitives::MaskedUrl(copy, primitives::MaskedUrl::kMayBeCut).c_str(),
                 std::string(shown).c_str())
        << copy;
  }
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
  // An escape is written whole or not at all.
  const std::string controls(primitives::MaskedUrl::kMaxSize, '\n');
  const std::string shown = logged(controls);
  EXPECT_EQ(shown.size(), 2 + primitives::MaskedUrl::kMaxSize / 3 * 3);
  EXPECT_TRUE(shown.ends_with("%0A>"));
}

// Every combination of the spellings hides the password, and the parts made from the URL with it.
TEST(MaskedUrl, HidesThePasswordWhateverTheSpellingOfItsParts) {
  const std::string_view kStarts[] = {
      "",
      "//",
      "\\\\",
      "%2f%2F",
      " ",
      "http://",
      "HTTPS://",
      "h%74tp://",
      "http%3a//",
      "http%3A%2F%2F",
      "http:\t//",
      "http: //",
      "http%3a%09%2f/",
      "http:\\\\",
      "http:/",
      "http:",
      "http::/",
      "http:\r\n//",
      " http :/ / ",
      "ftp:%5c%5C",
      "x-y.z://",
      "http%253a//",
      "://",
      "http:%2f%2f%2f",
      "http:\x7f//",
  };
  const std::string_view kUsers[] = {"", "alice", "al%69ce", "a b", "%2falice"};
  const std::string_view kColons[] = {":", "%3a", "%3A", "%253a"};
  const std::string_view kPasswords[] = {
      "s3cret",    "1%2fx.s3cret", "s3cret:x@y", "s3cret%40x",
      "%0as3cret", "x\ns3cret",    "s3cret\\x",  "%3a%2f%3fs3cret",
  };
  const std::string_view kAts[] = {"@", "%40", "%2540"};
  const std::string_view kRests[] = {"host", "host:8080/a.html", "host/a:b@c?d#e", "h\\x", ""};
  int count = 0;
  for (const std::string_view start : kStarts) {
    for (const std::string_view user : kUsers) {
      for (const std::string_view colon : kColons) {
        for (const std::string_view password : kPasswords) {
          for (const std::string_view at : kAts) {
            for (const std::string_view rest : kRests) {
              const std::string url =
                  std::string(start).append(user).append(colon).append(password).append(at).append(
                      rest);
              const std::string shown = primitives::MaskedUrl(url).c_str();
              ASSERT_EQ(shown.find("s3cret"), shown.npos) << url;
              ASSERT_FALSE(hasControlCharacter(shown)) << url;
              ASSERT_STREQ(primitives::MaskedPart("/a.s3cret@h", url).c_str(), "***") << url;
              ++count;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(count, 25 * 5 * 4 * 8 * 3 * 5);
}

TEST(MaskedPart, IsHiddenWithThePasswordOfItsUrl) {
  const std::tuple<std::string_view, std::string_view, std::string_view> kCases[] = {
      {".s3cret@h", "http://casino:1%2fx.s3cret@h", "***"},
      {"alice%3as3cret@host", "http://alice%3as3cret@host/", "***"},
      {".html", "http://alice:1%2fs3cret@x/a.html", "***"},
      {".html", "http://alice@host/a.html", ".html"},
      {"alice@host", "http://alice@host/", "alice@host"},
      {"ho\nst\x7f", "http://ho\nst\x7f/", "ho%0Ast%7F"},
      {".htm\r", "http://host/a.htm%0d", ".htm%0D"},
      {"", "http://host/", ""},
  };
  for (const auto& [part, url, shown] : kCases)
    EXPECT_EQ(primitives::MaskedPart(part, url).c_str(), shown) << url;
}

}  // namespace
