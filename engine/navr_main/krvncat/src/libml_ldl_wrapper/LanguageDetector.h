#pragma once

#include <array>
#include <string>
#include <string_view>

#include "MERLIX_UIManager.h"
#include "PageWords.h"
#include "WordClassifier.h"
#include "html_parser.h"
#include "ml_ldl.h"

// What stands behind a handle: the steps of a detection, and the memory that they reuse.
class LanguageDetector {
 public:
  LanguageDetector(ENCODING_CONV_FUNC convert, void* userData);

  // As ml_LDL_detect, but throws when memory runs out.
  int detect(const LDL_DATA& data, std::string_view input, const LDL_OPTIONS& options,
             bool wantKeywords, LDL_RESULT& result);

  const PageWords& pageWords() const { return m_pageWords; }

 private:
  static constexpr int kMerlixInputLimit = 2000;

  // Fills m_text, and returns the page's stated charset when that is to be trusted, else null.
  const char* extractText(const LDL_DATA& data, std::string_view input, bool parseHtml,
                          bool wantKeywords);

  // Writes MERLIX's two names, and returns its language code.
  int runMerlix(const LDL_DATA& data, const LDL_OPTIONS& options, LDL_RESULT& result);

  LangDetectResult classifyWords(const LDL_DATA& data, bool debug, bool wantKeywords);

  html_parser_handle m_tagRules;
  html_parser m_page;
  std::string m_text;
  PageWords m_pageWords;
  MERLIX_UIManager m_merlix;
  std::array<char, kMerlixInputLimit + 2> m_merlixInput{};
  WordClassifier m_wordClassifier;
};
