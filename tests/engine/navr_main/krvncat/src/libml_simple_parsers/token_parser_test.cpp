#include "token_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "VectorInts.h"

namespace {

class TokenParser : public testing::Test {
 protected:
  // Each word followed by a bar.
  std::string wordsOf(std::string text) {
    TokenParserOutputs outputs(TOKEN_MODE_COUNTS, 10);
    token_parser(text.data(), "WRD_", &m_options, &outputs, false, false);
    m_textAfterwards = text;
    EXPECT_EQ(outputs.tokenCount, outputs.words->length());

    std::string words;
    for (int i = 0; i < outputs.words->length(); ++i)
      words.append(outputs.words->value(i)).append("|");
    return words;
  }

  TokenParserInputOptions m_options;
  std::string m_textAfterwards;
};

TEST_F(TokenParser, CutsAndShapesWords) {
  const std::string longest(94, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"I am a TEST.", "am|test|"},
      {"123 -12 $1.5 20% -abc 1a (abc), a.?", "123|-12|$1.5|20%|abc|"},
      {"alpha:beta snake_case it's", "alpha:beta|snake|case|it|"},
      {"\xC9t\xE9 \xA9no a\xA0z \xE3\x81\x82 ab\xC1xy", "\xC9t\xE9|a\xA0z|ab|xy|"},
      {longest + ' ' + longest + 'x', longest + '|'},
  };
  for (const auto& [text, words] : cases)
    EXPECT_EQ(wordsOf(text), words);
}

TEST_F(TokenParser, FollowsItsSwitches) {
  m_options.lowercase = false;
  m_options.softDelimiters = true;
  EXPECT_EQ(wordsOf("Aa:bb/cc=dd?ee@ff"), "Aa|bb|cc|dd|ee|ff|");

  m_options.digitsToHash = true;
  EXPECT_EQ(wordsOf("abc123 x9. 7 -a"), "abc###|x#.|-a|");
  EXPECT_EQ(m_textAfterwards, "abc### x#. 7 -a");
}

TEST_F(TokenParser, JoinsLetterSpacedWords) {
  EXPECT_EQ(wordsOf("f r e e offer"), "offer|");
  m_options.spacedTokens = true;
  EXPECT_EQ(wordsOf("F r e e offer a b c"), "f r e e|offer|");
  EXPECT_EQ(wordsOf("fr e e offer"), "fr|offer|");

  m_options.set_spaced_token_regex("f.?r.?e.?e");
  EXPECT_EQ(wordsOf("fr e e offer"), "fr e e |offer|");
  EXPECT_EQ(wordsOf("Fr e e offer"), "fr|offer|");
}

TEST_F(TokenParser, PairsContextWordsWithTheirNeighbours) {
  m_options.contextMode = true;
  m_options.contextWords = std::make_unique<VectorStr>();
  m_options.contextWords->readList("now,absent,buy", ',', 1);
  EXPECT_EQ(wordsOf("buy it now or buy"), "it now|now or|buy it|or buy|");
}

TEST_F(TokenParser, PrintsPhrases) {
  m_options.printPhrases = true;
  m_options.phraseEnd['.'] = true;
  testing::internal::CaptureStdout();
  wordsOf("eop_P One two. Three");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PHRASE(WRD):\tone two .\nPHRASE(WRD):\tthree\n");
}

TEST_F(TokenParser, CollectsByMode) {
  char text[] = "to be or to";
  TokenParserOutputs placed(TOKEN_MODE_POSITIONS, 5);
  token_parser(text, "TAG_", &m_options, &placed, false, false);
  EXPECT_EQ(placed.positions->value("TAG_to")->value(1), 3);
  EXPECT_EQ(placed.offsets->value("TAG_to")->value(1), 9);
  EXPECT_STREQ(placed.byNumber->value(2), "TAG_or");
  EXPECT_EQ(placed.words->length(), 0);

  TokenParserOutputs flagged(TOKEN_MODE_FLAGGED, 0);
  token_parser(text, "", &m_options, &flagged, true, true);
  token_parser(text + 3, "", &m_options, &flagged, false, true);
  EXPECT_EQ(flagged.tokenCount, 3);
  EXPECT_EQ(flagged.counts.value("to"), 3);
  EXPECT_EQ(flagged.flagged->value("to"), 2);
  EXPECT_EQ(flagged.flagged2->value("to"), 1);
}

}  // namespace
