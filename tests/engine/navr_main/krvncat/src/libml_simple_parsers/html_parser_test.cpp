/*
 * Checks what the HTML parser takes out of a page: the visible text, portions such as title,
 * scripts and links, the tags and the attribute values. parse() resets the fixture's one parser
 * before each page, and the findings are then read through m_parser until the next parse. Settings
 * on m_handle, such as tracking link text, are made before the page is parsed.
 */
#include "html_parser.h"

#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// One bit for each portion wanted, then the attribute names wanted. The empty list asks for none,
// while the default interest of parse() records them all.
constexpr HtmlInterest kVisibleTextOnly = {1 << kPortionVisible,
                                           std::span<const std::string_view>()};

class HtmlParser : public testing::Test {
 protected:
  html_parser& parse(std::string_view page, const HtmlInterest& interest = {}) {
    m_parser.reset(interest);
    EXPECT_EQ(m_parser.c_html_parser(page.data(), static_cast<int>(page.size()), true), 0);
    return m_parser;
  }

  std::vector<std::string_view> valuesOf(std::string_view name) {
    const auto values = m_parser.attributeValues(name);
    return {values.begin(), values.end()};
  }

  html_parser_handle m_handle;
  html_parser m_parser{&m_handle, false, nullptr};
};

TEST_F(HtmlParser, ExtractsTheVisibleText) {
  // A '<' that begins no tag stays text. A quoted value may hold '>', and a quote that never
  // closes hides the rest of the page. An entity may have eight characters between '&' and ';', so
  // the first of the last two vanishes whole, while the one with nine loses only its '&'.
  const std::pair<const char*, const char*> cases[] = {
      {"Hello<br>World", "Hello\nWorld"},
      {"Hello<nav>World", "HelloWorld"},
      {"one<P><td></p>two<td><SPAN>three", "one\ntwo three"},
      {"  one \t\n two<b> three</b> <b>four", "one two threefour"},
      {"<a><img src=x></a> <td>", ""},
      {"<b>A</b> cat<i>sat", "Acat sat"},
      {"one &nbsp; two", "one   two"},
      {"one\xA0\x85two", "one\xA0\x85two"},
      {"1 < 2 </ 3 <", "1 < 2 </ 3 <"},
      {"aa<b title='x>y' c = \"z>\" d=it's>bb", "aabb"},
      {"aa<!-- <p> -> -->bb<!DOCTYPE html>cc<!-->dd", "aabbccdd"},
      {"aa<b title='never closed>bb", "aa"},
      {"aa<!-- never closed>bb", "aa"},
      {"aa<script>if (a<b) '<p>'</SCRIPT>bb<style>p {}</style>cc", "aabbcc"},
      {"aa<title>head<img src=x>bb", "aa bb"},
      {"aa<t&#100;>bb", "aa bb"},
      {"&lt;p&gt; &amp; AT&T", "<p> & ATT"},
      {"&eacute;&Eacute;&cent;&iquest;&szlig;&ouml;&oslash;&yuml;",
       "\xE9\xE9\xA2\xBF\xDF\xF6\xF8\xFF"},
      {"[&#x41;&#8364;&times;&divide;&#256;&#0;&;]", "[]"},
      {"&#65;&#255;&#150;&#8217;&bull;&#153;&#8230;", "A\xFF-'+ (tm)..."},
      {"&12345678;|&123456789;", "|123456789;"},
  };
  for (const auto& [page, text] : cases) {
    EXPECT_STREQ(parse(page).detagged_text(), text) << page;
    // Asking for less must not change the visible text.
    EXPECT_STREQ(parse(page, kVisibleTextOnly).detagged_text(), text) << page;
  }
}

TEST_F(HtmlParser, SortsAPageIntoPortions) {
  m_handle.track_link_text();
  parse(
      "<title>Top</title><meta NAME=\"KEYWORDS\" content=\"a, b\"><meta name=keywords2 content=no>"
      "<meta content=c http-equiv=keywords><style>p{}</style><script>x<y</script><nav>"
      "<a  HREF='/one'>link</a><img src=two.png>text");
  EXPECT_STREQ(m_parser.title_text(), "Top");
  // The name matches in capitals and also through http-equiv, but "keywords2" is a different name.
  EXPECT_STREQ(m_parser.keywords(), "a, b\nc\n");
  EXPECT_STREQ(m_parser.tracked_text(kPortionStyle), "p{}");
  EXPECT_STREQ(m_parser.tracked_text(kPortionScript), "x<y");
  EXPECT_STREQ(m_parser.URL_text(), "/one\ntwo.png\n");
  EXPECT_STREQ(m_parser.link_text(), "link");
  // The text of the link went to its own portion, so "link" is missing here.
  EXPECT_STREQ(m_parser.detagged_text(), "text");
  EXPECT_STREQ(m_parser.tags(),
               "TITLE /TITLE META META META STYLE /STYLE SCRIPT /SCRIPT A /A IMG ");
  EXPECT_THAT(m_parser.htmltext_with_embedded_images_identified(),
              testing::EndsWith("x<y</script><a HREF='/one'>link</a><img src=two.png>text"));
  // Numbers from 10 on belong to pairs requested with track_tag_attr_pair(), and this test
  // requested none.
  EXPECT_EQ(m_parser.tracked_text(10), nullptr);
}

TEST_F(HtmlParser, MarksEmbeddedImages) {
  // "CID:part1" and " x" count as embedded, but an http address does not, even with a space before
  // it. Hence two =IMGCID and one plain IMG.
  parse("<img src=\"CID:part1\">text<a><img src=' x'></a><img src=' http://x'>");
  EXPECT_STREQ(m_parser.html_special_tokens(), "FIRST_IMG_CID\nIMG_CID\nA_IMG_CID\n");
  EXPECT_STREQ(m_parser.tags(), "=IMGCID A =IMGCID /A IMG ");
  EXPECT_THAT(m_parser.htmltext_with_embedded_images_identified(),
              testing::StartsWith("<TABLE BORDER=1><TR><TD>embedded image</TD></TR></TABLE>text"));
}

TEST_F(HtmlParser, TracksTwoAttributesOfATag) {
  EXPECT_EQ(m_handle.track_tag_attr_pair("nav", "id="), -1);
  EXPECT_EQ(m_handle.track_tag_attr_pair("form", "action="), 10);
  EXPECT_EQ(m_handle.track_tag_attr_pair("FORM", "method="), 11);
  // A tag has room for two attributes, so the third is refused.
  EXPECT_EQ(m_handle.track_tag_attr_pair("FORM", "id="), -1);
  parse("<form method=post ACTION='/go>");
  EXPECT_STREQ(m_parser.tracked_text(10), "/go>\n");
  EXPECT_STREQ(m_parser.tracked_text(11), "post\n");

  int last = 0;
  // The numbers end at 49, and max() passes over the -1 of each refused tag.
  for (const char* tag : kTagNames)
    last = std::max(last, m_handle.track_tag_attr_pair(tag, "id="));
  EXPECT_EQ(last, 49);
}

TEST_F(HtmlParser, RecordsTheAttributesOfKnownTags) {
  const std::string page =
      "<img ALT='B c' ismap id=x alt=a><nav alt=no><p al&#116;=\"b C\"id=y>"
      "<p alt=" +
      std::string(2048, 'x') + '>';
  parse(page);
  // "b c" twice and "a" once make three. The alt of the unlisted nav tag and the value of 2048
  // bytes are left out, and an entity in an attribute's name is decoded before the name is
  // compared.
  EXPECT_EQ(m_parser.attr_count("alt"), 3);
  // The second id touches the closing quote before it and is not recorded.
  EXPECT_EQ(m_parser.attr_count("id"), 1);
  EXPECT_EQ(m_parser.attr_count("ismap"), 0);
  EXPECT_EQ(m_parser.get_attr_values("alt")->value("b c"), 2);
  EXPECT_EQ(m_parser.get_attr_values("src"), nullptr);

  const std::string_view wanted[] = {"alt"};
  parse(page + "<td ALT=d>", {0, wanted});
  EXPECT_THAT(valuesOf("alt"), ElementsAre("a", "b c", "b c", "d"));
  EXPECT_THAT(valuesOf("id"), ElementsAre());
}

TEST_F(HtmlParser, FindsTheStatedCharset) {
  // The short form of the meta tag is not read; the charset is taken from a content value.
  EXPECT_STREQ(parse("<meta charset=utf-8>").html_charset(), "");
  EXPECT_STREQ(parse("<meta content='z; charset=koi8'><meta content=about>"
                     "<meta http-equiv=Content-Type content=text/html;CHARSET=Windows-1250 >")
                   .html_charset(),
               "windows-1250");
}

TEST_F(HtmlParser, CountsTagsOverSeveralTexts) {
  m_handle.setStatistics(true);
  html_parser parser(&m_handle, true, "b,,nav");
  testing::internal::CaptureStderr();
  parser.c_html_parser("<b  x>one</b>", 13, true);
  // There is no reset between the two texts, so the counts go on, and this closing tag finds
  // nothing open.
  parser.c_html_parser("</b>", 4, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "too many close tag: tagi=5 tag='B'\n");

  EXPECT_STREQ(parser.detagged_text(), " eop_B one eop_B  eop_B ");
  EXPECT_EQ(parser.countStartTags("b"), 1);
  // The surplus closing tag is left out here, while tagCounts() below has both.
  EXPECT_EQ(parser.countEndTags("b"), 1);
  EXPECT_EQ(parser.countEndTags("nav"), -1);
  for (const char* pair : {"=HTMLSTART_B", "B_/B", "/B_/B"})
    EXPECT_EQ(parser.tagBigrams().value(pair), 1) << pair;
  EXPECT_EQ(parser.tagCounts().value("/B"), 2);
  // The opening tag has six bytes but counts as five, since its two spaces are taken as one.
  EXPECT_EQ(parser.tagBytes().value("B"), 5);
  EXPECT_EQ(parser.c_html_parser(nullptr, 1, true), 1);
}

TEST_F(HtmlParser, StillKnowsAScriptAfterManyOthers) {
  std::string page;
  // With the one added below this makes 65,536 scripts, one more than the largest 16-bit number.
  // If the last were not known as a script, the tag inside it would be parsed as a tag of the
  // page.
  for (int i = 0; i < 65'535; ++i)
    page += "<script></script>";
  EXPECT_STREQ(parse(page + "<script><p></script>text", kVisibleTextOnly).detagged_text(), "text");
}

TEST_F(HtmlParser, PrintsWhatItFound) {
  testing::internal::CaptureStdout();
  html_parser::print_token({"</b>", tagNumber("B"), true, false});
  html_parser::print_token({"<nav>", kUnlistedTag, true, true});
  html_parser::print_token({"text"});
  parse("<title id=x>Top</title>").print_results();
  const std::string printed = testing::internal::GetCapturedStdout();

  const std::string rule(25, '=');
  EXPECT_THAT(printed, HasSubstr("TAG_CL\t(4)\tKnown\t B\nTAG_OP\t(5)\tUnKnown\t<nav>\n"
                                 "TEXT\t(4)\ttext\n"));
  EXPECT_THAT(printed, HasSubstr("text_portion: title\n" + rule + "\nTop\n" + rule + '\n'));
  EXPECT_THAT(printed, testing::EndsWith("===== id =====\nx\t1\n"));
}

}  // namespace
