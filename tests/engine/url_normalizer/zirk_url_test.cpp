/*
 * Runs the URL normalizer over tables of input, flags and expected text or result code.
 * expectAll() normalizes each input and describe() reduces the outcome to one string, checking the
 * layout of the parts on the way. The tests take the full form first, then the compact form
 * host/port//path, and finally links resolved against a base that was normalized before. Several
 * limits are tested in pairs, with the longest accepted input next to one that is a character
 * longer.
 */
#include "zirk_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct Case {
  std::string url;
  std::string expected;  // The text, or the result code.
  uint32_t flags = 0;
};

// Also checks that the parts tile the text.
std::string describe(int result, const ZIRK_NORMALIZED_URL_INFO& url) {
  // A failed call may leave the structure unset, so it is read only after this check.
  if (result != ZIRK_OK)
    return std::to_string(result);
  EXPECT_EQ(url.host, url.text);
  // The parts share one buffer, and the 1 skips the colon. In myhost:80/a/c?Q=1 the port starts at
  // 7, the path at 9 and the query, with its question mark, at 13.
  EXPECT_EQ(url.port, url.host + url.hostLength + 1);
  EXPECT_EQ(url.path, url.port + url.portLength);
  EXPECT_EQ(url.query, url.path + url.pathLength);
  EXPECT_EQ(url.query + url.queryLength, url.text + url.totalLength);
  EXPECT_EQ(url.text[url.totalLength], '\0');
  // The explicit length keeps a NUL that came from %00 in the path; building from the pointer
  // alone would cut the text there.
  return {url.text, url.totalLength};
}

void expectAll(std::initializer_list<Case> cases, int mode = ZIRK_MODE_FULL) {
  for (const Case& c : cases) {
    // With no terminator behind it, the sanitizer sees any read past the input.
    const std::vector<char> input(c.url.begin(), c.url.end());
    ZIRK_NORMALIZED_URL_INFO url;
    const int result = zirk_normalizeURL(mode, input.data(), input.size(), c.flags, &url);
    EXPECT_EQ(describe(result, url), c.expected) << c.url << " with flags " << std::hex << c.flags;
  }
}

std::string as(size_t count) {
  return std::string(count, 'a');
}

TEST(NormalizeUrl, SplitsIntoHostPortPathAndQuery) {
  const std::string text = "HTTP://WWW.MyHost/A/./b/../C?Q=1#frag";
  ZIRK_NORMALIZED_URL_INFO url;
  ASSERT_EQ(zirk_normalizeURL(0, text.data(), text.size(), 0, &url), 0);
  EXPECT_STREQ(url.text, "myhost:80/a/c?Q=1");
  EXPECT_EQ(std::string(url.host, url.hostLength), "myhost");
  EXPECT_EQ(std::string(url.port, url.portLength), "80");
  EXPECT_EQ(std::string(url.path, url.pathLength), "/a/c");
  EXPECT_EQ(std::string(url.query, url.queryLength), "?Q=1");
}

TEST(NormalizeUrl, RefusesBadArguments) {
  ZIRK_NORMALIZED_URL_INFO url;
  EXPECT_EQ(zirk_normalizeURL(0, nullptr, 1, 0, &url), -1);
  EXPECT_EQ(zirk_normalizeURL(0, "h", 1, 0, nullptr), -1);
  EXPECT_EQ(zirk_normalizeURL(2, "h", 1, 0, &url), -1);
  EXPECT_EQ(zirk_normalizeURL(0, "h", 0, 0, &url), -1014);
  EXPECT_EQ(zirk_normalizeURL(0, "h", 1, 0x000C, &url), -11);
}

TEST(NormalizeUrl, TurnsTheSchemeIntoAPort) {
  // The scheme is not kept; it supplies the port unless the URL names one. 65536 and 4294967376,
  // which is 2^32 + 80, would turn into 0 and 80 if the value wrapped in 16 or 32 bits. Port 0
  // needs flag 0x1000 and even then is refused with the path /a.
  expectAll({{"h", "h:80/"},
             {"https://h", "h:443/"},
             {"FTP://h", "h:21/"},
             {"ftps://h/", "h:990/"},
             {"h%54tp%73%3A%2f/h", "h:443/"},
             {"%68ttp://h", "-11"},
             {"gopher://h", "-11"},
             {"http://", "-1014"},
             {"http:/", "-11"},
             {"ftp://h:02121/x", "h:2121/x"},
             {"h:65535", "h:65535/"},
             {"h:81?x", "h:81/?x"},
             {"h:81%2Fx", "h:81/x"},
             {"h:65536", "-1014"},
             {"h:4294967376", "-1014"},
             {"h:", "-1014"},
             {"h:/", "-11"},
             {"h:80x", "-1014"},
             {"h:80#x", "-1014"},
             {"h:0/", "-1014"},
             {"h:0/", "h:0/", 0x1000},
             {"h:0/a", "-13", 0x1000}});
}

TEST(NormalizeUrl, CleansTheHost) {
  expectAll({{"wWw.www.Example.COM.", "www.example.com:80/"},
             {"www.h", "www.h:80/", 0x0001},
             {"WWW/", "www:80/"},
             {"wwww.h", "wwww.h:80/"},
             {"ww.h", "ww.h:80/"},
             {"www./", "-1014"},
             {"/a", "-1014"},
             {"a..b", "a..b:80/"},
             {".a", "-1014"},
             {"a..", "-1014"},
             {".a..", ".a.:80/", 0x0100},
             {".", ".:80/", 0x0100},
             {"h#x", "h#x:80/"},
             {"h\0x"s, "-1014"},
             {"User@h", "user@h:80/"},
             {"user:secret@h", "-11"},
             {"Museum.", "museum:80/", 0x0040},
             {"a.b", "a.b:80/", 0x0040},
             {"intranet", "-1012", 0x0040},
             {"h?x/y", "h?x:80/y", 0x4000},
             {"h:80?x", "-1014", 0x4000}});
}

TEST(NormalizeUrl, ReadsEscapesInTheHostOnRequest) {
  // With 0x8000 the escapes for dot, slash and colon act as the characters themselves, while
  // others such as %41 stay. An escaped colon starts a port only if a valid number of at most six
  // digits follows, up to the end or a slash; otherwise it remains host text and the port is 80.
  expectAll({{"a%2Eb%2fc", "a%2eb%2fc:80/"},
             {"www%2ea%2Eb%2Fc", "a.b:80/c", 0x8000},
             {"h%3A81", "h:81/", 0x8000},
             {"h%3a000081%2fc", "h:81/c", 0x8000},
             {"h%3a0000081/", "h%3a0000081:80/", 0x8000},
             {"h%3a81?x", "h%3a81:80/?x", 0x8000},
             {"h%3a65536", "h%3a65536:80/", 0x8000},
             {"h%3a0", "h%3a0:80/", 0x8000},
             {"h%3a0", "h:0/", 0x9000},
             {"h%41%3a%", "h%41%3a%:80/", 0x8000}});
}

TEST(NormalizeUrl, ChecksHostCharactersOnRequest) {
  // The @ is dropped, so two runs of 63 join into 126 characters, although 64 letters in a row
  // fail elsewhere with -1011. With 0x0014, characters such as + and = are tolerated and dropped
  // before an @ but refused after it or without one. With 0x0018 the @ itself is refused.
  expectAll({{"a_b-1.c", "a_b-1.c:80/", 0x0010},
             {as(63) + "@" + as(63), as(126) + ":80/", 0x0010},
             {"a@b@c", "-1014", 0x0010},
             {"a!b", "-1014", 0x0014},
             {"a+b@c", "-1014", 0x0010},
             {"a+b=@c", "abc:80/", 0x0014},
             {"a@b+c", "-1014", 0x0014},
             {"a@b", "-1014", 0x0018}});
}

TEST(NormalizeUrl, EncodesLabelsAsPunycodeOnRequest) {
  // The host is read as UTF-8, so the lone byte FC fails. Escaped dots are resolved before
  // encoding, which is why ü%2eü becomes two labels. The path keeps its ü.
  expectAll({{"bücher.de", "bücher.de:80/"},
             {"www.Bücher.de/ü", "xn--bcher-kva.de:80/ü", 0x0200},
             {"пример.рф:81", "xn--e1afmkfd.xn--p1ai:81/", 0x0200},
             {"ü%2eü", "xn--tda.xn--tda:80/", 0x8200},
             {"b\xFCxher.de", "-1014", 0x0200},
             {as(60) + "ü", "-1014", 0x0200}});
}

TEST(NormalizeUrl, PrintsAddressesAfreshAndRefusesPrivateOnes) {
  expectAll({{"134744072/", "8.8.8.8:80/"},
             {"www.010.0X8.8.8.", "8.8.8.8:80/"},
             {"1.2.3.256", "1.2.3.256:80/"},
             {"10.1.2.3/", "-1013"},
             {"0x7f.1/", "-1013"},
             {"0x7f.1/", "127.0.0.1:80/", 0x0020},
             {"[2001:0DB8:0::1]:81/a", "[2001:db8::1]:81/a"},
             {"[::2]%3A81", "[::2]:81/"},
             {"[::1]/", "-1013"},
             {"[0::1]", "[::1]:80/", 0x0020},
             {"[::2", "-1014"},
             {"[]", "-1014"},
             {"[::2]x", "-1014"}});
}

TEST(NormalizeUrl, CleansThePath) {
  // Escapes are decoded once, so %2541 ends as %41, and %3F stays escaped because a bare question
  // mark would begin the query. In a//../b the .. removes the empty segment, not a, giving /a/b. A
  // .. with nothing before it is kept, as is one that ends the path. A fragment is dropped unless
  // it starts with #!, and the query keeps its case, its slashes and its escapes.
  expectAll({{"h?X", "h:80/?X"},
             {"h/%41%2Fb%23%00", "h:80/a/b#\0"s},
             {"h/%2541", "h:80/%41"},
             {"h/a%3Fb", "h:80/a%3fb"},
             {"h/%zz%U00E9%u0G%4", "h:80/%zz%u00E9%u0g%4"},
             {"h//a///b/", "h:80/a/b/"},
             {"h/a/b/%2e%2E/./c", "h:80/a/c"},
             {"h/a//../b", "h:80/a/b"},
             {"h/a/.../..b/", "h:80/a/.../..b/"},
             {"h/../x", "h:80/../x"},
             {"h/a/../../x", "h:80/../x"},
             {"h/a/b/..", "h:80/a/b/.."},
             {"h/a#!B?C//../%41#!d", "h:80/a#!b?C//../%41"},
             {"h/a#b?c", "h:80/a"},
             {"h/a#", "h:80/a"},
             {"h:80%41", "-1014"},
             {"h:80%3f/../a", "h:80%3f/../a"}});
}

TEST(NormalizeUrl, FollowsThePathFlags) {
  // 0x0002 keeps the case and 0x0080 decodes %3F as well. 0x0400 writes characters such as ~, the
  // blank and non-ASCII bytes as escapes, whose hex digits follow the case rule: %7e normally, %7E
  // with 0x0402. 0x0800 copies the path as it stands, fragment included, and 0x2000 drops a #!
  // fragment too.
  expectAll({{"H/A%42%3F%U00e9", "h:80/AB%3F%U00e9", 0x0002},
             {"h/a%3Fb?c", "h:80/a?b?c", 0x0080},
             {"h/A%2F~ é%$&+,-.:;=@_", "h:80/a%2F%7e%20%c3%a9%25$&+,-.:;=@_", 0x0400},
             {"h/A%2f~", "h:80/A%2f%7E", 0x0402},
             {"h/A/../%41?b#c", "h:80/A/../%41?b#c", 0x0800},
             {"h/a#!b", "h:80/a", 0x2000}});
}

TEST(NormalizeUrl, HoldsItsLimits) {
  const std::string labels = as(63) + '.' + as(63) + '.' + as(63) + '.' + as(60) + '.';
  expectAll({{as(63), as(63) + ":80/"},
             {as(64), "-1011"},
             {"www." + labels + "abc", labels + "abc:80/"},
             {labels + "abcd", "-12"},
             {labels + "ü", "-1014", 0x0200},
             {"h/" + as(2047) + "#x", "h:80/" + as(2047)},
             {"h/" + as(2048), "-12"},
             {"h/" + as(2045) + "%3f", "-12"},
             {"h/?" + as(4359), "h:80/?" + as(4359)},
             {"h/?" + as(4360), "-12"},
             {"h/" + as(4360), "h:80/" + as(4360), 0x0800},
             {"h/" + as(4361), "-12", 0x0800}});
}

TEST(NormalizeUrl, ReadsTheCompactForm) {
  // The port stands between the host and a double slash, and a - selects 80. It is read like a C
  // number: 0x1bb is 443, 010 is 8 and 08 is invalid. A colon may replace the first slash, but the
  // double slash is required.
  expectAll({{"WWW.H/-//A/../b?Q#f", "h:80/b?Q"},
             {"h:0x1bb//", "h:443/"},
             {"h/010/%2fa", "h:8/a"},
             {"h/0//", "-1014"},
             {"h/0//", "h:0/", 0x1000},
             {"h/65536//", "-1014"},
             {"h/08//", "-1014"},
             {"h///", "-1014"},
             {"h/80/a", "-1014"},
             {"h/80/", "-1014"},
             {"h/80", "-1014"},
             {"h", "-1014"}},
            ZIRK_MODE_COMPACT);

  ZIRK_NORMALIZED_URL_INFO url;
  // In this mode a length of 0 means that the text ends at its terminator.
  EXPECT_EQ(describe(zirk_normalizeURL(1, "h/81//a?b", 0, 0, &url), url), "h:81/a?b");
}

// The path is held to the characters that it writes, whether or not the caller gave a length.
TEST(NormalizeUrl, HoldsThePathLimitOfTheCompactFormWithOrWithoutALength) {
  const std::string head = "h/80//";
  // Each %61 is three characters to read but one to write, so 2047 of them are 6141 characters of
  // input and still fit. A limit on the input would refuse them.
  const auto escapedAs = [](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
      text += "%61";
    return text;
  };
  const Case cases[] = {{head + as(2047), "h:80/" + as(2047)},
                        {head + as(2047) + "?q", "h:80/" + as(2047) + "?q"},
                        {head + as(2047) + "#x", "h:80/" + as(2047)},
                        {head + as(2048), "-12"},
                        {head + as(2047) + "#!x", "-12"},
                        {head + escapedAs(2047), "h:80/" + as(2047)},
                        {head + escapedAs(2047) + "?q", "h:80/" + as(2047) + "?q"},
                        {head + escapedAs(2048), "-12"},
                        {head + "./" + as(2047), "h:80/" + as(2047)}};
  ZIRK_NORMALIZED_URL_INFO url;
  for (const Case& c : cases) {
    // c_str() supplies the terminator that the second round, with length 0, depends on.
    for (const uint32_t length : {uint32_t(c.url.size()), 0u}) {
      const int result = zirk_normalizeURL(ZIRK_MODE_COMPACT, c.url.c_str(), length, 0, &url);
      EXPECT_EQ(describe(result, url), c.expected) << c.url << " with length " << length;
    }
  }
}

// The host is held to the characters that it writes, whether or not the caller gave a length.
TEST(NormalizeUrl, HoldsTheHostLimitOfTheCompactFormWithOrWithoutALength) {
  const auto labels = [](const std::string& dot) {
    return as(63) + dot + as(63) + dot + as(63) + dot + as(60) + dot;  // 253 characters written.
  };
  // 253 + 3 gives the longest host, 256 characters. One more character gives -12, even a ? or #,
  // while a slash or colon ends the host in time.
  const std::string host = labels(".") + "abc";
  const auto umlauts = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += "ü";
    return text;
  };
  // Encoding shortens this host: the 30 umlauts take 60 bytes but are written as 36 characters. A
  // check on the bytes read would refuse it.
  const std::string nonAscii = as(63) + "." + as(63) + "." + as(60) + "." + umlauts(30) + "." +
                               umlauts(5);  // 260 bytes, 237 characters written.
  const Case cases[] = {
      {host + "/81//p", host + ":81/p"},
      {host + ":81//p", host + ":81/p"},
      {labels(".") + "abC/-//p", host + ":80/p"},
      {host, "-1014"},
      {host + "X81//p", "-12"},
      {host + "a/80//p", "-12"},
      {host + "?81//p", "-12"},
      {host + "#81//p", "-12"},
      {"www." + host + "/81//p", host + ":81/p"},
      {"www." + host + "a/81//p", "-12"},
      {labels("%2e") + "abc/81//p", host + ":81/p", 0x8000},
      {labels("%2e") + "abca/81//p", "-12", 0x8000},
      {nonAscii + "/81//p",
       as(63) + "." + as(63) + "." + as(60) + ".xn--tda" + as(29) + ".xn--tdaaaaa:81/p", 0x0200},
  };
  ZIRK_NORMALIZED_URL_INFO url;
  for (const Case& c : cases) {
    for (const uint32_t length : {uint32_t(c.url.size()), 0u}) {
      const int result = zirk_normalizeURL(ZIRK_MODE_COMPACT, c.url.c_str(), length, c.flags, &url);
      EXPECT_EQ(describe(result, url), c.expected) << c.url << " with length " << length;
    }
  }
}

TEST(NormalizeRelativePathUrl, ResolvesLinksAgainstTheBase) {
  const std::string page = "https://h/a/b.html?q=/1";
  ZIRK_NORMALIZED_URL_INFO base;
  ASSERT_EQ(zirk_normalizeURL(0, page.data(), page.size(), 0, &base), 0);

  // A relative link replaces the base from the last slash of its path on, so b.html and the query
  // go. Text with a full scheme replaces the whole base, but http:/ is just a relative name. The
  // path limit here is 2047 characters, one less than for a whole URL: /a/ and 2044 letters fit,
  // and one more letter does not.
  const Case cases[] = {{"C.png?X#y", "h:443/a/c.png?X"},
                        {"../c", "h:443/c"},
                        {"?x", "h:443/a/?x"},
                        {"/c", "h:443/c"},
                        {"%2Fc", "h:443/c"},
                        {"%41", "h:443/a/a"},
                        {"FTP://Other/c", "other:21/c"},
                        {"http:/", "h:443/a/http:/"},
                        {"%2", "-1014"},
                        {"\0a"s, "-1014"},
                        {as(2044), "h:443/a/" + as(2044)},
                        {as(2045), "-12"},
                        {"/" + as(2047), "-12"}};
  ZIRK_NORMALIZED_URL_INFO url;
  for (const Case& c : cases) {
    const std::vector<char> link(c.url.begin(), c.url.end());
    const int result = zirk_normalizeRelativePathURL(&base, link.data(), link.size(), &url);
    EXPECT_EQ(describe(result, url), c.expected) << c.url;
  }

  const ZIRK_NORMALIZED_URL_INFO empty = {};
  EXPECT_EQ(zirk_normalizeRelativePathURL(&empty, "c", 1, &url), -1014);
  EXPECT_EQ(zirk_normalizeRelativePathURL(&base, "c", 0, &url), -1014);
  EXPECT_EQ(zirk_normalizeRelativePathURL(nullptr, "c", 1, &url), -11);
  // The output may be the base itself, so the base must be read before it is overwritten.
  EXPECT_EQ(describe(zirk_normalizeRelativePathURL(&base, "c", 1, &base), base), "h:443/a/c");
}

}  // namespace
