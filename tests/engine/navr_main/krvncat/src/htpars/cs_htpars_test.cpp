#include "cs_htpars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "allocation_probe.h"
#include "ascii.h"
#include "cs_log.h"
#include "htpars_tables.h"
#include "icu_converter.h"

using namespace std::string_literals;

namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

// Of exactly the page's size, so that a read past it shows.
std::vector<uint32_t> unitsOf(std::string_view page) {
  const std::string bytes = example::encode(page, "UTF-32LE");
  std::vector<uint32_t> units(bytes.size() / 4);
  std::memcpy(units.data(), bytes.data(), bytes.size());
  return units;
}

// The three lists come as texts, with a "|" after each item.
class Htpars : public testing::Test {
 protected:
  Htpars() { CS_HTPARS_init(&m_state); }
  ~Htpars() override { CS_HTPARS_uninit(&m_state); }

  void scan(const std::vector<uint32_t>& units, const char* url) {
    ASSERT_EQ(CS_HTPARS_prepareSrc(&m_state, url, units.data(), units.size()), 0);
    ASSERT_EQ(CS_HTPARS_scanSrc(&m_state), 0);
  }

  std::string words() const {
    uint32_t length = 0;
    const char* body = CS_HTPARS_getBodyWithLength(&m_state, &length);
    std::string text(body, body + length);
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
  }

  std::string metas() const {
    const CS_HTPARS_META* entries = nullptr;
    std::string text;
    for (int i = 0; i < CS_HTPARS_getMetaList(&m_state, &entries); ++i) {
      const auto& [kind, name, value, scheme] = entries[i];
      text += std::to_string(kind) + ':' + name + '=' + value + (scheme ? "@"s + scheme : "") + '|';
    }
    return text;
  }

  std::string links() const {
    const char* const* entries = nullptr;
    std::string text;
    for (int i = 0; i < CS_HTPARS_getUrlList(&m_state, &entries); ++i)
      text += entries[i] + "|"s;
    return text;
  }

  void expect(std::string (Htpars::*list)() const, const Cases& cases, const char* url) {
    for (const auto& [page, expected] : cases) {
      scan(unitsOf(page), url);
      EXPECT_EQ((this->*list)(), expected) << page;
    }
  }
  void expectWords(const Cases& cases) { expect(&Htpars::words, cases, nullptr); }
  void expectMetas(const Cases& cases) { expect(&Htpars::metas, cases, nullptr); }
  void expectLinks(const char* url, const Cases& cases) { expect(&Htpars::links, cases, url); }

  CS_HTPARS m_state;
};

TEST_F(Htpars, BuildsWordsByCharacterClass) {
  expectWords({
      {"One, to THREE ＦＯＵＲ Мир", "one|three|four|мир|"},
      {"'tis don't well—known a_b ¡hola! qué¿tal", "tis|don't|well—known|a_b|hola|qué|tal|"},
      {"3.14 2009-10-01 abc123 $123 €", "#.##|####-##-##|abc###|$$$###|$$$|"},
      {"100.abc 10-a 1..234 12:", "###|abc|##-a|###|"},
      {"ガパ日本の'本カタカナabc", "カ゛ハ゜|日本の本|カタカナ|abc|"},
      {"ab\0c😀d"s, "abcd|"},
      {std::string(101, 'a') + " end", std::string(99, 'a') + "|end|"},
      {std::string(97, 'a') + "$b" + std::string(50, '7') + ".5", std::string(97, 'a') + "b#|"},
  });
}

TEST_F(Htpars, DecodesReferences) {
  expectWords({
      {"&Eacute;t&eacute; &#x41;BC &#X41;BC &#65;BC", "été|abc|abc|abc|"},
      {"one&mdash;two&lt;three", "one|two|three|"},
      {"one&yuml;two", "one|two|"},
      {"a&bogus;b&#0;c&#65536;d&#4294967361;e", "abcde|"},
      {"a&bcdefghijklmnop;q", ""},
      {"a&bcdefghijklmnopq;r", "abcdefghijklmnopq|"},
      {"one&two", "one|"},
  });
}

TEST_F(Htpars, ReadsTags) {
  expectWords({
      {"hel<B>lo</b> one</P>to<br/>two<custom>s", "hello|one|twos|"},
      {"one<script>if (a<b) </scripts></SCRIPT>two<style>p</style>s", "onetwos|"},
      {"a<object>one</object>b<applet>two</applet>c", "abc|"},
      {"a<!-- <p> -- one --->b<!--> two --!>c<!DOCTYPE p>d<!>e", "abcde|"},
      {"one< p>two ＜p＞three", "onetwo|three|"},
      {"<p title='a>one' lang = \"b'>two\" x=c>three", "three|"},
      {"<link title='a>one'>", "one'|"},
      {"one<img ALT='Two <b>&amp;'>three<a alt=>four", "onetwo|amp|three|four|"},
      {"one<p alt='two", "one|"},
      {"one<script>two", "one|"},
  });
}

TEST_F(Htpars, FindsEveryEntryOfItsTables) {
  const auto lower = [](std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), ascii::toLower<char>);
    return name;
  };
  for (const htpars::HtmlTag& tag : aHtmlTagMap)
    EXPECT_EQ(htpars::findTag(lower(tag.name).c_str()), &tag) << tag.name;
  for (const htpars::NamedChar& named : aNamedChars)
    EXPECT_NE(htpars::findNamedChar(lower(named.name).c_str()), nullptr) << named.name;
}

TEST_F(Htpars, ListsMetaElements) {
  expectMetas({
      {"<META NAME=Keywords Content = \"Big\nRed, &amp;\" />", "1:keywords=bigred, &amp;|"},
      {"<meta content=5 http-equiv='Refresh'><meta name=a>", "2:refresh=5|1:a=|"},
      {"<meta scheme=ISBN name=id content=7>", "4:id=7@isbn|"},
      {"<meta lang=EN content=x><meta lang=en name=a>", "5:=en|1:a=|"},
      {"<meta name=a cls='x>y' content=b>", "1:a=b|"},
      {"<meta property=a name=b><meta name=a charset=b><meta content=a></meta name=a>", ""},
      {"<meta name=a content='" + std::string(4093, 'x') + "語語'>",
       "1:a=" + std::string(4093, 'x') + '|'},
  });
}

TEST_F(Htpars, ResolvesLinks) {
  expectLinks(
      "http://host/a/b/page.html?q=/x",
      {
          {"<img src=Pic.PNG><a href='/top'>", " 4\thttp://host/a/b/pic.png| 1\thttp://host/top|"},
          {"<frame src=./f><iframe src=//other>", " 2\thttp://host/a/b/f| 3\thttp://other|"},
          {"<area href=https://other/x>", " 0\thttp://other/x|"},
          {"<a href=../../up><a href=../../../out>", " 1\thttp://host/up|"},
          {"<a href=mailto:me><a href=js:go(//x)><link href=a>", ""},
          {"<base href=http://b/c><a href=d>", " 1\thttp://b/c/d|"},
          {"<a href=" + std::string(4080, 'x') + '>', ""},
          {"<a href=//" + std::string(4087, 'x') + '>', ""},
      });
  expectLinks("http://host", {{"<a href=x>", " 1\thttp://host/x|"}});
  expectLinks(nullptr, {{"<originalurl href=http://o/p/q><a href=x></head><a href=y>",
                         " 1\thttp://o/p/y|"}});
}

// Each "<a href=NNNNN>" is 14 units, and with the long URL its entry takes 3 + 3,018 + 1 bytes. So
// 10,000 of them may keep 16 x 140,004 / 3,022 = 741, and 30 of them 65,536 / 3,022 = 21. Their
// buffer takes 10,000 bytes and then doubles, so from 1,280,000 or 40,000 it would double past
// 2,240,064 or 65,536 bytes.
TEST_F(Htpars, KeepsLinksWithinSixteenBytesAUnitOfThePage) {
  const std::string directory = "http://host/" + std::string(3000, 'd') + '/';
  const std::tuple<std::string, int, int, size_t> cases[] = {
      {directory + "page", 10000, 741, 2240064},
      {directory + "page", 30, 21, 65536},
      {directory + "page", 2, 2, 65536},
      {"http://host/page", 10000, 10000, 2240064},
  };
  for (const auto& [url, count, kept, bound] : cases) {
    std::string page;
    for (int i = 0; i < count; ++i)
      page += "<a href=" + std::to_string(10000 + i) + '>';
    const std::string base = url.substr(0, url.rfind('/') + 1);

    CS_HTPARS_uninit(&m_state);
    CS_HTPARS_init(&m_state);
    const std::vector<uint32_t> units = unitsOf(page + " end");
    CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
    testing::internal::CaptureStderr();
    size_t largest = 0;
    {
      const test::AllocationProbe probe;
      scan(units, url.c_str());
      largest = probe.largest();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    CS_LOG_setLogType(0);

    const char* const* links = nullptr;
    ASSERT_EQ(CS_HTPARS_getUrlList(&m_state, &links), kept) << url.size() << ' ' << count;
    for (int i = 0; i < kept; ++i)
      ASSERT_EQ(links[i], " 1\t" + base + std::to_string(10000 + i));
    EXPECT_LE(largest, bound) << count;
    EXPECT_LE(m_state.urlTextCapacity, bound) << count;

    const std::string_view error = "Fail when allocating memory for url buffer.";
    const std::string record = std::string(error) + ' ' + std::to_string(count - kept) +
                               " links dropped beyond " + std::to_string(bound) + " bytes.\n";
    int records = 0;
    for (size_t at = log.find(error); at != log.npos; at = log.find(error, at + 1))
      ++records;
    EXPECT_EQ(records, kept < count ? 1 : 0) << count;
    EXPECT_EQ(log.find(record) != log.npos, kept < count) << log.substr(0, 1000);
    EXPECT_EQ(words(), "end|");
  }

  // A link for which there is no memory is no link beyond the limit: it has its own record. The
  // next is beyond the room that the texts had then, none, and is counted.
  CS_HTPARS_uninit(&m_state);
  CS_HTPARS_init(&m_state);
  const std::vector<uint32_t> twoLinks = unitsOf("<a href=//x><a href=//y>");
  CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
  testing::internal::CaptureStderr();
  {
    // The first link's list takes the first allocation, and its text the second.
    const test::AllocationProbe probe(1);
    scan(twoLinks, nullptr);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  CS_LOG_setLogType(0);
  EXPECT_EQ(links(), "");
  EXPECT_TRUE(log.substr(0, log.find('\n') + 1)
                  .ends_with(": Fail when allocating memory for url buffer.\n"))
      << log;
  EXPECT_TRUE(
      log.ends_with(": Fail when allocating memory for url buffer. 1 links dropped beyond "
                    "0 bytes.\n"))
      << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// The record of the links dropped at the limit comes once for a page, ALT texts and all, and
// tells of that page alone: 30 entries of 3,022 bytes, of which 65,536 bytes keep 21.
TEST_F(Htpars, RecordsTheLinksDroppedAtTheLimitOnceForEachPage) {
  const std::string url = "http://host/" + std::string(3000, 'd') + "/page";
  std::string page;
  for (int i = 0; i < 30; ++i)
    page += "<a alt='one two' href=" + std::to_string(10000 + i) + " alt=three>";
  const std::vector<uint32_t> dropping = unitsOf(page), keeping = unitsOf("<a href=x><a href=y>");

  const std::string record =
      "Fail when allocating memory for url buffer. 9 links dropped beyond 65536 bytes.\n";
  const auto recordsOf = [&](auto step) {
    CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
    testing::internal::CaptureStderr();
    step();
    const std::string log = testing::internal::GetCapturedStderr();
    CS_LOG_setLogType(0);
    return std::make_pair(std::count(log.begin(), log.end(), '\n'), log.ends_with(record));
  };
  const auto scanAgain = [&] { ASSERT_EQ(CS_HTPARS_scanSrc(&m_state), 0); };
  using Records = std::pair<std::ptrdiff_t, bool>;
  EXPECT_EQ(recordsOf([&] { scan(dropping, url.c_str()); }), Records(1, true));
  const char* const* links = nullptr;
  EXPECT_EQ(CS_HTPARS_getUrlList(&m_state, &links), 21);
  std::string altTexts;
  for (int i = 0; i < 30; ++i)
    altTexts += "one|two|three|";
  EXPECT_EQ(words(), altTexts);
  EXPECT_EQ(recordsOf(scanAgain), Records(0, false));
  EXPECT_EQ(recordsOf([&] { scan(keeping, url.c_str()); }), Records(0, false));
  EXPECT_EQ(recordsOf([&] { scan(dropping, url.c_str()); }), Records(1, true));
}

// Each "<a href=1NNNN>" is 14 units, and its entry " 1\thttp://host/1NNNN" takes 21 bytes, so the
// first 10,000 bytes of texts hold 476 of them. Of 600 links, the list takes allocation 0 and grows
// at links 200 and 400 (allocations 2 and 3), the texts take allocation 1 and grow at link 476
// (allocation 4). The probe fails one allocation only, but after it the scan tries no other and
// keeps none of the 399 links after link 200, or of the 123 after link 476, and the record at the
// end gives what the texts took then: 4,200 or 9,996 bytes. The next scan of the state grows them
// again.
TEST_F(Htpars, GrowsItsLinksNoFurtherInAScanOnceMemoryRanOut) {
  const auto expectListed = [&](int count) {
    const char* const* links = nullptr;
    ASSERT_EQ(CS_HTPARS_getUrlList(&m_state, &links), count);
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(links[i], " 1\thttp://host/" + std::to_string(10000 + i));
  };
  std::string page;
  for (int i = 0; i < 600; ++i)
    page += "<a href=" + std::to_string(10000 + i) + '>';
  const std::vector<uint32_t> units = unitsOf(page);
  const auto logOf = [&](size_t failAt) {
    CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
    testing::internal::CaptureStderr();
    {
      const test::AllocationProbe probe(failAt);
      scan(units, "http://host/page");
      if (probe.hasFailed()) {
        EXPECT_EQ(probe.count(), failAt + 1);
      }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    CS_LOG_setLogType(0);
    return log;
  };

  const std::tuple<size_t, std::string, int> cases[] = {
      {2, "url list.", 200},
      {4, "url buffer.", 476},
  };
  for (const auto& [failAt, error, kept] : cases) {
    CS_HTPARS_uninit(&m_state);
    CS_HTPARS_init(&m_state);
    const std::string log = logOf(failAt);
    const std::string first = "Fail when allocating memory for " + error + '\n',
                      last = "Fail when allocating memory for url buffer. " +
                             std::to_string(599 - kept) + " links dropped beyond " +
                             std::to_string(21 * kept) + " bytes.\n";
    const size_t lineEnd = log.find('\n') + 1;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log.substr(0, 1000);
    EXPECT_TRUE(log.substr(0, lineEnd).ends_with(": " + first)) << log.substr(0, 1000);
    EXPECT_TRUE(log.ends_with(": " + last)) << log.substr(0, 1000);
    expectListed(kept);

    EXPECT_EQ(logOf(SIZE_MAX), "") << error;
    expectListed(600);
  }
}

TEST_F(Htpars, KeepsItsListsWholeWhileTheyGrowOrFailTo) {
  std::string page, allMetas, allLinks;
  for (int i = 0; i < 300; ++i) {
    const std::string text = std::string(40, 'x') + std::to_string(i);
    page += "<meta scheme=s name=n content=" + text + "><a href=//" + text + ">word";
    allMetas += "4:n=" + text + "@s|";
    allLinks += " 1\thttp://" + text + '|';
  }
  const std::vector<uint32_t> units = unitsOf(page);

  // Once memory for the links has run out, the links that no longer fit are counted in the last
  // record.
  const std::string_view counted = "url buffer. ";
  for (size_t failAt = 0;; ++failAt) {
    CS_HTPARS_uninit(&m_state);
    CS_HTPARS_init(&m_state);
    CS_LOG_setLogType(CS_LOG_LEVEL_ERROR);
    testing::internal::CaptureStderr();
    bool failed = false;
    {
      const test::AllocationProbe probe(failAt);
      scan(units, nullptr);
      failed = probe.hasFailed();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    CS_LOG_setLogType(0);
    if (!failed)
      break;
    const size_t at = log.find(counted);
    const int dropped = at == log.npos ? 0 : std::stoi(log.substr(at + counted.size()));
    const std::string items = words() + metas() + links();
    EXPECT_EQ(std::count(items.begin(), items.end(), '|') + dropped, 899) << failAt;
  }
  EXPECT_EQ(metas(), allMetas);
  EXPECT_EQ(links(), allLinks);
}

TEST_F(Htpars, StopsWhereverThePageIsCutOff) {
  const std::vector<uint32_t> page = unitsOf(
      "one <!-- c --><meta name = 'a' n=b><a href=x alt=\"1.2\">3,4&#x41;<script></script>two");
  for (auto end = page.begin() + 3; end != page.end(); ++end) {
    scan({page.begin(), end}, "http://host/");
    EXPECT_TRUE(words().starts_with("one|"));
  }
  EXPECT_EQ(CS_HTPARS_prepareSrc(&m_state, nullptr, page.data(), 0), -1);
}

// However its scheme is spelled, and a link of the page as well; each message one line. An
// authority that runs to the end may have been cut short, so all of it after the ":" is hidden.
TEST_F(Htpars, LogsNoPasswordOfAUrl) {
  const std::pair<const char*, std::string> kUrls[] = {
      {"http%3a//alice:s3cret@host/", "http%3a//alice:***@host/"},
      {"http:\t//alice:s3cret@host/\n", "http:%09//alice:***@host/%0A"},
      {"http://casino:1%2fx.s3cret@h", "http://casino:***"},
  };
  CS_LOG_setLogType(CS_LOG_LEVEL_DEBUG | CS_LOG_LEVEL_INFO);
  for (const auto& [url, shown] : kUrls) {
    testing::internal::CaptureStderr();
    scan(unitsOf("one"), url);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Call stack depth = 0 for URL '" + shown + "'\n"), log.npos) << log;
    EXPECT_EQ(log.find("s3cret"), log.npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_EQ(log.find_first_of("\t\r"), log.npos) << log;
  }
  testing::internal::CaptureStderr();
  scan(unitsOf("<a href=alice%3as3cret@host>one</a>"), nullptr);
  const std::string log = testing::internal::GetCapturedStderr();
  CS_LOG_setLogType(0);
  EXPECT_NE(log.find("URL does not have an absolute path alice%3a***\n"), log.npos) << log;
  EXPECT_EQ(log.find("s3cret"), log.npos) << log;
}

// The scanner holds a copy of the page URL, which may have been cut short: at its size, or where a
// NUL came within the length of the URL given. Its user information may run on past the cut.
TEST_F(Htpars, LogsNoPasswordOfAPageUrlCutShort) {
  const std::string cut = "http://alice:s3cret" + std::string(5000, 'x') + "@host/";
  const struct {
    const char* url;
    std::string page;
  } kCases[] = {
      {cut.c_str(), "one"},
      {"http://alice:s3cret", "one"},  // Of "http://alice:s3cret\0@host/".
      {nullptr, "<originalurl href=" + cut + ">one"},
  };
  CS_LOG_setLogType(CS_LOG_LEVEL_DEBUG);
  for (const auto& [url, page] : kCases) {
    testing::internal::CaptureStderr();
    scan(unitsOf(page), url);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Call stack depth = 0 for URL 'http://alice:***'\n"), log.npos) << log;
    EXPECT_EQ(log.find("s3cret"), log.npos) << log;
  }
  CS_LOG_setLogType(0);
}

TEST_F(Htpars, LogsThePageUrlWithoutItsPassword) {
  CS_LOG_setLogType(CS_LOG_LEVEL_DEBUG);
  testing::internal::CaptureStderr();
  scan(unitsOf("one"), "http://alice:s3cret@host/");
  const std::string log = testing::internal::GetCapturedStderr();
  CS_LOG_setLogType(0);
  EXPECT_NE(log.find("Call stack depth = 0 for URL 'http://alice:***@host/'"), log.npos) << log;
  EXPECT_EQ(log.find("s3cret"), log.npos) << log;
}

}  // namespace
