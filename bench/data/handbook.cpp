/*
 * Turns a tree of HTML pages, with a folder per locale, into pages, plain text and vocabulary for
 * each edition in the table. readPages pairs each English file with its namesake in the edition's
 * folder, translatedText drops what is still English, and separateWords sets blanks between CJK
 * words. Country and language names come from ICU and not from the pages, so an edition without
 * one usable page still gets its entry and some words. The result keeps the table's order.
 */
#include "handbook.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "ascii.h"

namespace bench {
namespace {

using namespace example;
using enum LanguageGroup;

constexpr char kEnglishFolder[] = "en-US";

constexpr struct Edition {
  const char* language;
  LanguageGroup group;
  const char* locale;  // Also the translation's folder.
  const char* legacyCharset;
} kEditions[] = {
    {"english", kEuropean, kEnglishFolder, "windows-1252"},
    {"german", kEuropean, "de-DE", "windows-1252"},
    {"dutch", kEuropean, "nl-NL", "windows-1252"},
    {"french", kEuropean, "fr-FR", "windows-1252"},
    {"spanish", kEuropean, "es-ES", "windows-1252"},
    {"portuguese", kEuropean, "pt-BR", "windows-1252"},
    {"italian", kEuropean, "it-IT", "windows-1252"},
    {"scandinavian", kEuropean, "nb-NO", "windows-1252"},
    {"chinese-simplified", kChineseSimplified, "zh-CN", "GBK"},
    {"chinese-traditional", kChineseTraditional, "zh-TW", "Big5"},
    {"japanese", kJapanese, "ja-JP", "Shift_JIS"},
    {"korean", kKorean, "ko-KR", "EUC-KR"},
    {"russian", kRussian, "ru-RU", "windows-1251"},
    {"arabic", kArabic, "ar-MA", nullptr},
    {"thai", kThai, "th-TH", nullptr},
    {"greek", kGreek, "el-GR", nullptr},
    {"hebrew", kHebrew, "he-IL", nullptr},
};

std::string withoutTags(std::string_view html) {
  std::string text;
  // Each round keeps the text before a tag and then skips the tag, so "one <em>two</em>" becomes
  // "one two". Character entities stay as they are.
  while (!html.empty()) {
    text += ascii::takeUntil(html, '<');
    ascii::takeUntil(html, '>');
  }
  return text;
}

std::vector<std::string> paragraphsOf(std::string_view html) {
  constexpr std::string_view kStart = "<div class=\"para\">";
  std::vector<std::string> paragraphs;
  // A paragraph runs to the first closing div, or to the end of the page if there is none. Its own
  // start tag is cut out along with it and removed by withoutTags.
  for (size_t at = 0; (at = html.find(kStart, at)) != html.npos; at += kStart.size())
    paragraphs.push_back(withoutTags(html.substr(at, html.find("</div>", at) - at)));
  return paragraphs;
}

// Empty unless three quarters of the page's text differ from the English paragraphs.
std::string translatedText(std::string_view html, const std::vector<std::string>& english) {
  std::string translated;
  size_t untranslated = 0;
  for (const std::string& paragraph : paragraphsOf(html)) {
    // Only a paragraph that equals an English one exactly, once the tags are gone, counts as
    // untranslated.
    if (std::find(english.begin(), english.end(), paragraph) == english.end())
      translated += paragraph;
    else
      untranslated += paragraph.size();
  }
  // Sizes are in bytes of UTF-8. With 200 bytes untranslated, 601 translated are enough and 600
  // are not. A page without paragraphs gives 0 on both sides and so comes out empty.
  return translated.size() > 3 * untranslated ? translated : "";
}

std::string separateWords(const Edition& edition, const std::string& text) {
  if (!isCjk(edition.group))
    return text;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createWordInstance(edition.locale, status));
  if (U_FAILURE(status))
    throw std::runtime_error("ICU cannot find words");

  // The iterator works on this string and reports offsets in its UTF-16 units, so the pieces are
  // cut from it and not from the UTF-8 text. It has to stay alive and unchanged until the loop is
  // done.
  const auto units = icu::UnicodeString::fromUTF8(text);
  breaks->setText(units);
  std::string words;
  for (int32_t start = 0, end; (end = breaks->next()) != icu::BreakIterator::DONE; start = end)
    units.tempSubStringBetween(start, end).toUTF8String(words) += ' ';
  return words;
}

std::string namesIn(const icu::Locale& locale) {
  std::string names;
  icu::UnicodeString name;
  // toUTF8String appends to names and returns it, so the blank lands after each name.
  for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code)
    icu::Locale("", *code).getDisplayCountry(locale, name).toUTF8String(names) += ' ';
  for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code)
    icu::Locale(*code).getDisplayLanguage(locale, name).toUTF8String(names) += ' ';
  return names;
}

std::vector<HandbookPage> readPages(const fs::path& folder, const Edition& edition, size_t limit) {
  const fs::path englishFolder = folder / kEnglishFolder;
  std::vector<HandbookPage> pages;
  // The set puts the directory's entries in order, so that a limit picks the same pages on each
  // run.
  for (const fs::path& english : std::set<fs::path>(fs::directory_iterator(englishFolder), {})) {
    const fs::path file = folder / edition.locale / english.filename();
    // Once the limit is reached, the remaining files are passed over.
    if (file.extension() != ".html" || !fs::exists(file) || pages.size() == limit)
      continue;
    const std::string html = readFile(file);
    // The English edition is its own original. Compared with itself it would lose every paragraph,
    // so it is compared with nothing.
    const std::string text =
        translatedText(html, paragraphsOf(file == english ? "" : readFile(english)));
    // A page with too little translation is left out and does not count towards the limit. Those
    // that stay keep their full HTML, English paragraphs included.
    if (!text.empty())
      pages.push_back({file.filename(), html, separateWords(edition, text)});
  }
  return pages;
}

}  // namespace

std::vector<Translation> readHandbook(const fs::path& folder, size_t pagesPerLanguage) {
  std::vector<Translation> translations;
  for (const Edition& edition : kEditions) {
    translations.push_back({edition.language, edition.group, edition.legacyCharset,
                            readPages(folder, edition, pagesPerLanguage),
                            separateWords(edition, namesIn(edition.locale))});
  }
  return translations;
}

}  // namespace bench
