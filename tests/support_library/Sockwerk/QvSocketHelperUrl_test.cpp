#include <gmock/gmock.h>

#include "QvSocketHelper.h"
#include "log_capture.h"

namespace {

using Helper = QvSocketHelper;

// scheme|user|password|host|port|path
std::string splitAsStrings(const char* url) {
  std::string scheme = "?", user = "?", password = "?", host = "?", path = "?";
  unsigned short port = 1;
  Helper::splitURL(url, scheme, user, password, host, port, path);
  return scheme + '|' + user + '|' + password + '|' + host + '|' + std::to_string(port) + '|' +
         path;
}

std::string splitInBuffer(const char* url, char* buf, int size) {
  const char *scheme, *user, *password, *host, *path;
  unsigned short port = 1;
  Helper::splitURL(url, buf, size, scheme, user, password, host, port, path);
  return std::string(scheme) + '|' + user + '|' + password + '|' + host + '|' +
         std::to_string(port) + '|' + path;
}

// scheme|user information|host|host as written|port|path, with "-" for a null part.
std::string slice(const char* uri) {
  const char* part[6];
  unsigned length[5];
  if (!Helper::parseHTTPURI(uri, part[0], length[0], part[1], length[1], part[2], length[2],
                            part[3], length[3], part[4], length[4], part[5]))
    return "refused";

  std::string text;
  for (int i = 0; i < 5; ++i)
    text += (part[i] ? std::string(part[i], length[i]) : "-") + '|';
  return text + part[5];
}

}  // namespace

TEST(QvSocketHelperUrl, SplitsAUrl) {
  const std::pair<std::string, const char*> kCases[] = {
      {"http://me:p:w@[2001:db8::1]:8080/a/b", "http|me|p:w|2001:db8::1|8080|a/b"},
      {"ftp://me@host/", "ftp|me||host|0|"},
      {"//host/x@y:1", "|||host|0|x@y:1"},
      {"host:99", "|||host|99|"},
      {"host:65617x", "|||host|81|"},
      {"host:x", "|||host|0|"},
      {"host/a://b", "|||host|0|a://b"},
      {"/path", "||||0|path"},
      {"2001:db8::1:80", "|||2001:db8::1:80|0|"},
      {"[::1]80", "|||::1|80|"},
      {"s://u@[::1/p", "s|u|||0|p"},
      {"", "||||0|"},
  };
  for (auto [url, parts] : kCases) {
    char buf[64];
    EXPECT_EQ(splitAsStrings(url.c_str()), parts);
    EXPECT_EQ(splitInBuffer(url.c_str(), buf, sizeof buf), parts);
    EXPECT_EQ(splitInBuffer(url.c_str(), url.data(), url.size() + 1), parts);
  }
  char small[7];
  EXPECT_EQ(splitInBuffer("host:8080", small, sizeof small), "|||host|8|");
  EXPECT_EQ(splitInBuffer(nullptr, small, sizeof small), "||||0|");
}

TEST(QvSocketHelperUrl, SplitsHostAndPort) {
  const struct {
    const char *text, *host;
    unsigned short port;
  } kCases[] = {
      {"8080", "", 8080},        {"::1", "::1", 0},    {"[::1]:81", "::1", 81},
      {"//host:1/x", "host", 1}, {"host:", "host", 0}, {"ldap://u:p@dc:389/o=x", "dc", 389},
      {"[::1:81", "", 0},        {nullptr, "", 0},
  };
  for (const auto& c : kCases) {
    std::string host = "?";
    unsigned short port = 7;
    Helper::splitToHostNameAndPort(c.text, host, port);
    EXPECT_EQ(std::pair(host, port), std::pair(std::string(c.host), c.port));
  }
}

TEST(QvSocketHelperUrl, SlicesARequestTarget) {
  test::LogCapture log;
  const std::pair<const char*, const char*> kCases[] = {
      {nullptr, "refused"},
      {"", "-|-|-|-|-|"},
      {"/index.html", "-|-|-|-|-|/index.html"},
      {"//a/b", "-|-|-|-|-|/a/b"},
      {"http://host:8080/p?q", "http|-|host|host|8080|/p?q"},
      {"http://[::1]:81/", "http|-|::1|[::1]|81|/"},
      {"http://u:p@x@[::1]:81", "http|u:p@x|::1|[::1]|81|"},
      {"http://u:p@h/", "http|u:p|h|h|-|/"},
      {"http://h?q=1/2", "http|-|h|h|-|"},
      {"http:///p", "http|-|-|-|-|/p"},
      {"host:443:1#f", "-|-|host|host|443:1|"},
      {"host:", "-|-|host|host||"},
  };
  for (const auto& [uri, parts] : kCases)
    EXPECT_EQ(slice(uri), parts);
  EXPECT_THAT(log.take(), testing::HasSubstr("[Sockwerk] the URI starts with double forward slash "
                                             ": //a/b. It may break RFC 3986 @<parseHTTPURI>"));
}

TEST(QvSocketHelperUrl, CombinesHostAndPort) {
  EXPECT_EQ(Helper::combineHostAndPort("::1", 80), "[::1]:80");
  EXPECT_EQ(Helper::combineHostAndPort("::1", 0), "[::1]");
  EXPECT_EQ(Helper::combineHostAndPort("host", 0), "host");
  EXPECT_STREQ(Helper::combineHostAndPort2("host", 80), "host:80");
  EXPECT_STREQ(Helper::combineHostAndPort2(nullptr, 80), "");
}
