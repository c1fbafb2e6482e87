#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "QuarnString.h"
#include "TokenParserInputOptions.h"
#include "html_parser.h"

// The two lists of a page's words, one to a line, that the page classifier takes its tokens from.
// Models are trained on exactly this spelling: digits as '#', and nothing of fewer than three
// bytes.
class PageWords {
 public:
  PageWords();

  void clear();

  // Adds what the markup says of the page: its keywords, its title and its "alt" texts.
  void addMarkup(html_parser& page);

  // Adds each piece between the word's dots, and returns the first.
  std::string_view addPieces(std::string_view word);

  const QuarnString& parsedText() const { return m_parsedText; }
  const QuarnString& keywords() const { return m_keywords; }

 private:
  void addKeywords(const char* text);
  void addLabel(std::string_view text);

  QuarnString m_parsedText;
  QuarnString m_keywords;

  TokenParserInputOptions m_keywordOptions;
  TokenParserInputOptions m_labelOptions;
  std::string m_scanned;  // A scanner writes to its text.
  std::vector<std::string_view> m_sortedKeywords;
};
