#include "krvncat_context.h"

#include <algorithm>
#include <cstring>

#include "ascii.h"
#include "krvncat_pattern.h"
#include "krvncat_selection.h"

// The body and the keywords are segmented alike, each under its own tag and codes.
struct KRVNCAT_CONTEXT::TextKind {
  const krvncat::Tag& tag;
  int resetFailure;
  int segmentationFailure;
};

namespace {

constexpr uint32_t kUnitSize = sizeof(uint32_t);
constexpr uint32_t kInitialUnits = 32768 / kUnitSize;

constexpr LDL_OPTIONS kDetectionOptions = {.wordClassifierDebug = 0,
                                           .printInput = 0,
                                           .parseHtml = 1,
                                           .keepAscii = 0,
                                           .europeanOnly = 0,
                                           .extractCap = 100};

// The detector has cut a page in one of these into words already.
bool isWordDelimited(std::string_view language) {
  constexpr std::string_view kLanguages[] = {"english", "german",     "dutch",   "french",
                                             "spanish", "portuguese", "italian", "scandinavian"};
  return std::any_of(std::begin(kLanguages), std::end(kLanguages), [&](std::string_view name) {
    return ascii::equalsIgnoreCase(name, language);
  });
}

bool isKnown(std::string_view name) {
  return !name.empty() && !ascii::equalsIgnoreCase(name, "unknown");
}

std::string_view findKeywords(const CS_HTPARS_META* metas, int count) {
  for (int i = 0; i < count; ++i) {
    if (ascii::equalsIgnoreCase(metas[i].name, "keywords"))
      return metas[i].value;
  }
  return {};
}

}  // namespace

_tagKRVNCAT_CONTEXT::~_tagKRVNCAT_CONTEXT() {
  CS_HTPARS_uninit(&m_scanner);
  CS_TKNSEG_uninit(&m_segmenter);
}

int KRVNCAT_CONTEXT::init(ENCODING_CONV_FUNC convert, void* userData) {
  LDL_HANDLE* detector = nullptr;
  if (const int rc = ml_LDL_create(&detector, convert, userData); rc != LDL_OK)
    return rc == LDL_E_NO_MEMORY ? KRVNCAT_E_DETECTOR_NO_MEMORY : KRVNCAT_E_DETECTOR_CREATE;
  m_detector.reset(detector);
  if (CS_HTPARS_init(&m_scanner) != CS_TEXT_OK)
    return KRVNCAT_E_SCANNER_INIT;
  if (CS_TKNSEG_init(&m_segmenter) != CS_TEXT_OK)
    return KRVNCAT_E_SEGMENTER_INIT;

  m_convert = convert;
  m_userData = userData;
  m_calcBuffer.reset(CS_KORVAN_createCalcBuffer());
  if (!m_calcBuffer || !reserveUnits(kInitialUnits) || !m_tokens.init())
    return KRVNCAT_E_NO_MEMORY;
  return KRVNCAT_OK;
}

int KRVNCAT_CONTEXT::classify(const KRVNCAT_PATTERN& pattern, const KRVNCAT_PAGE_INFO& page,
                              KRVNCAT_RESULT& result) {
  if (!m_convert)
    return KRVNCAT_E_NO_CONVERTER;
  if (const int rc = detectLanguage(pattern, page); rc != KRVNCAT_OK)
    return rc;
  const std::optional<size_t> slot = pattern.config.findLanguage(m_detected.language);
  if (!slot)
    return KRVNCAT_E_UNSUPPORTED_LANGUAGE;

  m_tokens.clear();
  const int rc =
      isWordDelimited(m_detected.language)
          ? takeDetectorWords()
          : scanAndSegment(page, pattern.segmentations[*slot], pattern.words[*slot].get());
  if (rc != KRVNCAT_OK)
    return rc;
  const std::string_view tokens = m_tokens.text();
  if (tokens.empty())
    return KRVNCAT_E_NO_TOKENS;

  const CS_KORVAN_MODEL& model = pattern.models[*slot];
  CS_KORVAN_SCORE_ITEM scores[kKorvanScoreCount];
  if (CS_KORVAN_calcScores(&model, tokens.data(), tokens.size(), 0, m_calcBuffer.get(), scores) !=
      CS_KORVAN_OK)
    return KRVNCAT_E_SCORING;

  const krvncat::LanguageSetting& language = pattern.config.languages[*slot];
  result.language = language.name.c_str();
  result.languageLength = language.name.size();
  result.encoding = m_detected.encoding;
  result.encodingLength = strlen(m_detected.encoding);
  return krvncat::selectCategories(pattern.config, language.uncertainty, model, scores, result);
}

int KRVNCAT_CONTEXT::detectLanguage(const KRVNCAT_PATTERN& pattern, const KRVNCAT_PAGE_INFO& page) {
  m_detected = {};
  if (page.contentLength > INT32_MAX)
    return KRVNCAT_E_DETECTION;
  const int rc = ml_LDL_detect(pattern.detectionData, page.content, page.contentLength,
                               m_detector.get(), &kDetectionOptions, &m_detected, true);
  if (rc != LDL_OK)
    return rc == LDL_E_NO_MEMORY ? KRVNCAT_E_DETECTOR_NO_MEMORY : KRVNCAT_E_DETECTION;
  if (!isKnown(m_detected.encoding) || !isKnown(m_detected.language))
    return KRVNCAT_E_UNKNOWN_LANGUAGE;
  return KRVNCAT_OK;
}

int KRVNCAT_CONTEXT::takeDetectorWords() {
  uint32_t wordsLength = 0;
  const char* words = ml_LDL_getParsedText(m_detector.get(), &wordsLength);
  if (!words)
    return KRVNCAT_E_NO_PARSED_TEXT;
  uint32_t keywordsLength = 0;
  const char* keywords = ml_LDL_getKeywords(m_detector.get(), &keywordsLength);
  if (!keywords)
    return KRVNCAT_E_NO_KEYWORD_TEXT;

  const int rc = m_tokens._appendTaggedLines(krvncat::kBodyTag, {words, wordsLength});
  if (rc != KRVNCAT_OK)
    return rc;
  return m_tokens._appendTaggedLines(krvncat::kKeywordTag, {keywords, keywordsLength});
}

int KRVNCAT_CONTEXT::scanAndSegment(const KRVNCAT_PAGE_INFO& page,
                                    const CS_TKNSEG_DATA& segmentation,
                                    const tknseg::Dictionary* words) {
  static constexpr TextKind kBody = {krvncat::kBodyTag, KRVNCAT_E_BODY_RESET,
                                     KRVNCAT_E_BODY_SEGMENTATION};
  static constexpr TextKind kKeywords = {krvncat::kKeywordTag, KRVNCAT_E_KEYWORD_RESET,
                                         KRVNCAT_E_KEYWORD_SEGMENTATION};

  int unitCount = 0;
  if (const int rc = convertToUtf32(page, unitCount); rc != KRVNCAT_OK)
    return rc;
  if (CS_HTPARS_prepareSrc(&m_scanner, page.url, m_units.get(), unitCount) != CS_TEXT_OK)
    return KRVNCAT_E_SCAN;
  htpars::scanPage(m_scanner, htpars::Links::kIgnore);

  uint32_t bodyLength = 0;
  const char* body = CS_HTPARS_getBodyWithLength(&m_scanner, &bodyLength);
  const CS_HTPARS_META* metas = nullptr;
  const int metaCount = CS_HTPARS_getMetaList(&m_scanner, &metas);
  if (metaCount < 0)
    return KRVNCAT_E_META_LIST;

  if (const int rc = segment(kBody, {body, bodyLength}, segmentation, words); rc != KRVNCAT_OK)
    return rc;
  return segment(kKeywords, findKeywords(metas, metaCount), segmentation, words);
}

int KRVNCAT_CONTEXT::convertToUtf32(const KRVNCAT_PAGE_INFO& page, int& unitCount) {
  if (page.contentLength > m_unitCapacity && !reserveUnits(page.contentLength * 2ULL))
    return KRVNCAT_E_UTF32_NO_MEMORY;

  // Cleared, so that a converter that claims more than it wrote cannot bring back an earlier page.
  const uint32_t room = page.contentLength * kUnitSize;
  auto* output = static_cast<char*>(std::memset(m_units.get(), 0, room));
  uint32_t size = room;
  if (m_convert(m_detected.encoding, "UTF-32LE", page.content, page.contentLength, output, &size,
                m_userData) != 0 ||
      size > room)
    return KRVNCAT_E_CONVERSION;
  unitCount = size / kUnitSize;
  return KRVNCAT_OK;
}

// Does not keep the content. The size in bytes always fits the converter's 32 bits.
bool KRVNCAT_CONTEXT::reserveUnits(uint64_t count) {
  void* units = count <= INT32_MAX / kUnitSize ? malloc(count * kUnitSize) : nullptr;
  if (!units)
    return false;
  m_units.reset(static_cast<uint32_t*>(units));
  m_unitCapacity = count;
  return true;
}

int KRVNCAT_CONTEXT::segment(const TextKind& kind, std::string_view text,
                             const CS_TKNSEG_DATA& segmentation, const tknseg::Dictionary* words) {
  if (text.empty())
    return KRVNCAT_OK;
  if (CS_TKNSEG_reset(&m_segmenter) != CS_TEXT_OK)
    return kind.resetFailure;
  if (tknseg::segmentText(&m_segmenter, &segmentation, words, text.data(), text.size()) !=
      CS_TEXT_OK)
    return kind.segmentationFailure;

  // A segmenter that has never had a token gives NULL, which is as good as an empty result.
  uint32_t length = 0;
  const char* tokens = CS_TKNSEG_getResultWithLength(&m_segmenter, &length);
  return m_tokens._appendTaggedLines(kind.tag, {tokens, length});
}
