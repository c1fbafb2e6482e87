/*
 * Builds a page's two word lists. Markup comes in through addMarkup, which sends the META
 * keywords, sorted, to one list and the title and "alt" texts to the other. The detector then adds
 * the words of the visible text to that second list through addPieces. Both scanning helpers reuse
 * m_scanned, so word views into it last only until the next text is scanned.
 */
#include "PageWords.h"

#include "TokenParserOutputs.h"
#include "WordScanner.h"
#include "safe_string.h"
#include "sort_texts.h"

namespace {

constexpr int kReserve = 100'000;
constexpr size_t kShortestLine = 3;

void appendLine(QuarnString& list, std::string_view word) {
  if (word.size() < kShortestLine)
    return;
  list.Append(word.data(), static_cast<int>(word.size()));
  list.Append('\n');
}

}  // namespace

PageWords::PageWords() : m_parsedText(kReserve), m_keywords(kReserve) {
  m_keywordOptions.lowercase = false;
  m_keywordOptions.digitsToHash = true;
  m_labelOptions.digitsToHash = true;
  m_labelOptions.softDelimiters = true;
}

void PageWords::clear() {
  m_parsedText.clear();
  m_keywords.clear();
}

void PageWords::addMarkup(html_parser& page) {
  addKeywords(page.keywords());
  addLabel(page.title_text());
  for (const std::string_view text : page.attributeValues("alt"))
    addLabel(text);
}

// For "a.bcd.ef.ghi" the pieces "bcd" and "ghi" are listed, "a" and "ef" are too short, and "a" is
// returned all the same. The returned view points into the caller's text.
std::string_view PageWords::addPieces(std::string_view word) {
  const std::string_view first = word.substr(0, word.find('.'));
  for (std::string_view piece = first;; piece = word.substr(0, word.find('.'))) {
    appendLine(m_parsedText, piece);
    // The sizes match once no dot is left. After a trailing dot both are zero, which ends the loop
    // too.
    if (piece.size() == word.size())
      return first;
    word.remove_prefix(piece.size() + 1);
  }
}

// The text is lower-cased beforehand, as Latin-1, so the words stay where they are until sorted.
void PageWords::addKeywords(const char* text) {
  m_scanned = text;
  lowerCase(m_scanned.data());

  // These views point into m_scanned, which must not change until the last keyword is appended.
  m_sortedKeywords.clear();
  WordScanner scanner(m_scanned.data(), 0, m_keywordOptions);
  for (WordScanner::Word word; scanner.next(word);) {
    if (word.text.size() >= kShortestLine)
      m_sortedKeywords.push_back(word.text);
  }
  sortTexts(m_sortedKeywords);
  for (const std::string_view keyword : m_sortedKeywords)
    appendLine(m_keywords, keyword);
}

void PageWords::addLabel(std::string_view text) {
  m_scanned = text;
  WordScanner scanner(m_scanned.data(), kTokenPrefixLength, m_labelOptions);
  for (WordScanner::Word word; scanner.next(word);)
    addPieces(word.text);
}
