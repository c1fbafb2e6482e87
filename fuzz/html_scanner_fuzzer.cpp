// The page classifier's HTML scanner, and its segmenter, which cuts with a dictionary's table and
// with the trie of its words alike. Input: three bytes for the segmentation's type, minimum and
// maximum; the page's URL; a line feed; the page in UTF-8.
#include <memory>
#include <string>

#include "Dictionary.h"
#include "cs_htpars.h"
#include "cs_tknseg.h"
#include "fuzz_input.h"

namespace {

// Words that begin others, a word of one character, one in Latin letters and one cut off.
constexpr std::string_view kDictionary =
    "天気\n学校\n学校生活\n生活\nサッカー\nカー\n試合\n天\nabc\r\n試\xE5\n";

// These last from one input to the next, as in a context: making them costs more than a run.
CS_HTPARS scanner;
CS_TKNSEG segmenter;
CS_TKNSEG_DATA words;
// As the page classifier loads the same data: the trie of the words, and their table freed.
CS_TKNSEG_DATA loadedWords;
std::unique_ptr<const tknseg::Dictionary> trie;

// A converter may give any 32-bit unit, so nothing is refused, and 0xFF announces a raw one.
std::vector<uint32_t> decode(fuzz::Input input) {
  std::vector<uint32_t> units;
  while (!input.rest().empty()) {
    const uint8_t lead = input.take<uint8_t>();
    const int trail = lead < 0xC0 || lead == 0xFF ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t unit = lead == 0xFF ? input.take<uint32_t>() : trail ? lead & 0x3F >> trail : lead;
    for (int i = 0; i < trail; ++i)
      unit = unit << 6 | (input.take<uint8_t>() & 0x3F);
    units.push_back(unit);
  }
  return {units.begin(), units.end()};
}

// The tokens, cut with the data's table when `words` is NULL.
std::string cut(const CS_TKNSEG_DATA& segmentation, const tknseg::Dictionary* words,
                const std::vector<char>& text) {
  CS_TKNSEG_reset(&segmenter);
  if (words)
    tknseg::segmentText(&segmenter, &segmentation, words, text.data(), text.size());
  else
    CS_TKNSEG_segmentText(&segmenter, &segmentation, text.data(), text.size());

  uint32_t length = 0;
  const char* tokens = CS_TKNSEG_getResultWithLength(&segmenter, &length);
  REQUIRE(!tokens || std::strlen(tokens) == length);
  return {tokens, tokens ? length : 0};
}

void segment(const CS_TKNSEG_DATA& segmentation, std::string_view text) {
  const std::vector<char> isolated = fuzz::isolated(text);
  const std::string tokens = cut(segmentation, nullptr, isolated);
  REQUIRE(cut(segmentation, trie.get(), isolated) == tokens);
}

// All that the scanner found, one text after another.
std::string scan(const std::string& url, const std::vector<uint32_t>& units) {
  if (CS_HTPARS_prepareSrc(&scanner, url.c_str(), units.data(), units.size()) != CS_TEXT_OK)
    return {};
  REQUIRE(CS_HTPARS_scanSrc(&scanner) == CS_TEXT_OK);

  const char* const* links = nullptr;
  for (int i = CS_HTPARS_getUrlList(&scanner, &links); i-- > 0;)
    REQUIRE(std::strchr(links[i], '\t'));

  uint32_t length = 0;
  const char* body = CS_HTPARS_getBodyWithLength(&scanner, &length);
  std::string found(body, length);
  const CS_HTPARS_META* metas = nullptr;
  for (int i = CS_HTPARS_getMetaList(&scanner, &metas); i-- > 0;)
    found.append(metas[i].name).append(metas[i].value);
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  REQUIRE(CS_HTPARS_init(&scanner) == CS_TEXT_OK);
  REQUIRE(CS_TKNSEG_init(&segmenter) == CS_TEXT_OK);
  for (CS_TKNSEG_DATA* data : {&words, &loadedWords}) {
    REQUIRE(CS_TKNSEG_initDataFromMem(data, CS_TKNSEG_DICTIONARY, 1, 8, kDictionary.data(),
                                      kDictionary.size()) == CS_TEXT_OK);
  }
  REQUIRE(tknseg::takeWords(loadedWords, trie) && trie);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const int type = input.take<uint8_t>() % 3;
  const int minimum = input.take<uint8_t>();
  const int maximum = input.take<uint8_t>();
  CS_TKNSEG_DATA segmentation = words;
  if (type != CS_TKNSEG_DICTIONARY) {
    CS_TKNSEG_initDataFromMem(&segmentation, type, minimum, maximum, nullptr, 0);
  } else {
    // Within the lengths that a load lets through.
    segmentation.minimum = 1 + minimum % 100;
    segmentation.maximum = std::max(segmentation.minimum, 1 + maximum % 100);
  }

  const std::string url(input.takeUntil("\n"));
  segment(segmentation, scan(url, decode(input)));
  segment(segmentation, input.rest());
  return 0;
}
