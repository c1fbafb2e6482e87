/*
 * Takes one input from raw bytes to a filled result. The text is extracted into m_text first;
 * MERLIX then names a language and encoding, unless the page states a supported charset. After
 * that the words are classified and the two answers merged, except when a caller asks for European
 * languages only and MERLIX names another group. The text, the page's words and MERLIX's input
 * buffer are members reused by the next detection, so the steps must run in the order detect()
 * gives them.
 */
#include "LanguageDetector.h"

#include <cstdio>

#include "TokenParserOutputs.h"
#include "WordScanner.h"
#include "c_locale.h"
#include "language_merge.h"
#include "ldl_data.h"
#include "merlix_text.h"
#include "stated_charset.h"

namespace {

constexpr size_t kShortestHtml = 10;
constexpr int kDefaultExtractLength = 100;
// Stands in for the word count when no European words were counted, so that the printed ratio has
// a divisor: 5,000 bytes then show as 0.5.
constexpr int kUncountedWords = 9999;

// In place of MERLIX's language and encoding when it did not run.
constexpr char kStatedByPage[] = "x";

// Has static storage, so the address given to MERLIX at construction stays good for the detector's
// whole life.
constexpr MerlixOptions kEveryEncoding;

constexpr std::string_view kAttributesRead[] = {"alt", "content"};
constexpr HtmlInterest kInterest = {
    1 << kPortionVisible | 1 << kPortionTitle | 1 << kPortionKeywords, kAttributesRead};

void printInput(const std::string& text) {
  std::puts("\n\n======================== input summary =========================");
  std::puts("detagged output =================\n");
  std::puts("\n");
  std::puts(text.c_str());
  std::puts("\n============= end output =============\n\n");
}

void printSummary(const char* statedCharset, size_t textLength, const LangDetectResult& words) {
  const primitives::ScopedCLocale cLocale;
  if (statedCharset)
    std::printf("statedCharset=%s      ", statedCharset);
  const int wordCount = words.nWordsEuro > 0 ? words.nWords : kUncountedWords;
  std::printf("nWordsEuro=%d    ratio=%6.1f\n", words.nWordsEuro,
              static_cast<double>(textLength) / wordCount);
}

}  // namespace

// m_page is given the address of m_tagRules, so m_tagRules must stay declared before m_page in the
// class.
LanguageDetector::LanguageDetector(ENCODING_CONV_FUNC convert, void* userData)
    : m_page(&m_tagRules, false, nullptr), m_merlix(&kEveryEncoding, convert, userData) {}

int LanguageDetector::detect(const LDL_DATA& data, std::string_view input,
                             const LDL_OPTIONS& options, bool wantKeywords, LDL_RESULT& result) {
  result = {};
  m_pageWords.clear();
  const char* statedCharset = extractText(data, input, options.parseHtml != 0, wantKeywords);
  if (options.printInput)
    printInput(m_text);
  // The result was zeroed above, so here every name is empty and the flag alone tells why.
  if (m_text.empty()) {
    result.flags = LDL_FLAG_NO_TEXT;
    return LDL_E_NO_TEXT;
  }

  // Keeps this value when a stated charset replaces MERLIX; mergeAnswers is told of that case
  // separately.
  int merlixCode = MERLIX_NO_ANSWER;
  if (statedCharset) {
    setName(result.merlixLanguage, kStatedByPage);
    setName(result.encoding, kStatedByPage);
  } else {
    merlixCode = runMerlix(data, options, result);
  }

  LangDetectResult words;
  // On this path the verdict and the best and second languages stay empty, and no flag is set.
  if (options.europeanOnly == 1 && LanguageIsWestern(merlixCode) == 0) {
    setName(result.language, result.merlixLanguage);
  } else {
    words = classifyWords(data, options.wordClassifierDebug != 0, wantKeywords);
    mergeAnswers(merlixCode, statedCharset != nullptr, words, result);
  }

  if (options.printInput)
    printSummary(statedCharset, m_text.size(), words);
  return LDL_OK;
}

const char* LanguageDetector::extractText(const LDL_DATA& data, std::string_view input,
                                          bool parseHtml, bool wantKeywords) {
  // Returns null, so MERLIX runs for plain text, and no title, "alt" text or keywords are
  // collected.
  if (!parseHtml || input.size() < kShortestHtml) {
    m_text = input;
    return nullptr;
  }

  m_page.reset(kInterest);
  m_page.c_html_parser(input.data(), static_cast<int>(input.size()), false);
  m_text = m_page.detagged_text();
  if (wantKeywords)
    m_pageWords.addMarkup(m_page);
  // The keywords and labels are already stored by now, as they are wanted whatever the charset
  // setting says.
  if (!data.config.useStatedCharset)
    return nullptr;

  // For example, "windows-1253" is in the table and is returned, while "utf-8" is not, so null
  // comes back and MERLIX runs.
  const char* charset = m_page.html_charset();
  const char* language = nullptr;
  return supportedCharset(charset, &language) ? charset : nullptr;
}

int LanguageDetector::runMerlix(const LDL_DATA& data, const LDL_OPTIONS& options,
                                LDL_RESULT& result) {
  // With extracttextlen at 0 the length becomes 100. An extractCap of 1,500 leaves that as it is,
  // 2,001 raises it to 2,000, and so does -1, which is a huge number once unsigned.
  int extractLength = data.config.extracttextlen;
  if (extractLength <= 0)
    extractLength = kDefaultExtractLength;
  if (static_cast<unsigned>(options.extractCap) > kMerlixInputLimit)
    extractLength = kMerlixInputLimit;

  // The limit passed here also sizes m_merlixInput, which is two bytes longer, so change the
  // constant and not one of its uses.
  const int length = ProcessContent(m_text.data(), m_merlixInput.data(),
                                    static_cast<int>(m_text.size()), kMerlixInputLimit);
  short language = 0;
  short encoding = 0;
  m_merlix.Predict(data.merlix.get(), m_merlixInput.data(), length, &language, &encoding,
                   extractLength, options.keepAscii == 0, &data.config.languages);
  // For a code of zero or less both names stay empty, as detect() left them, but the code itself
  // is still returned.
  if (language > 0) {
    setName(result.merlixLanguage, GetLanguageShortName(language));
    setName(result.encoding, GetEncodingName(encoding));
  }
  return language;
}

// With keywords wanted, the classifier sees the words as the page classifier does: digits masked,
// and cut at the first dot.
LangDetectResult LanguageDetector::classifyWords(const LDL_DATA& data, bool debug,
                                                 bool wantKeywords) {
  // Must come before the first addWord, and names the data for this detection alone.
  m_wordClassifier.begin(*data.words, {.printTokens = debug, .printScores = debug});

  TokenParserInputOptions scanning;
  scanning.digitsToHash = wantKeywords;
  // When keywords are wanted, the scanner writes '#' over the digits of m_text itself. Printing
  // the input and running MERLIX therefore have to come earlier, while the text is still whole.
  WordScanner scanner(m_text.data(), kTokenPrefixLength, scanning);
  for (WordScanner::Word word; scanner.next(word);) {
    // For "foo.bar", addPieces lists both pieces in the parsed text, but the classifier gets just
    // "foo".
    if (!word.text.empty())
      m_wordClassifier.addWord(wantKeywords ? m_pageWords.addPieces(word.text) : word.text);
  }
  return m_wordClassifier.wordCount() > 0 ? m_wordClassifier.classify() : LangDetectResult();
}
