#include "Manifest.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "BinFileSectReader.h"
#include "HandlerBase.h"
#include "ascii.h"
#include "navr_log.h"
#include "number_text.h"

namespace QV::App {
namespace {

constexpr std::string_view kSectionName = "manifest";
constexpr std::string_view kHeaderLine = "NAVRE Manifest";
constexpr int kInvalid = HANDLER_E_INVALID_PATTERN;

// Returns the result with which the reader stopped.
int readAll(Infra::IDataReader& reader, std::string& text) {
  char piece[256];
  uint32_t got = 0;
  int rc;
  while ((rc = reader.read(piece, sizeof piece, &got)) == READER_OK)
    text.append(piece, got);
  return rc;
}

std::string_view takeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return ascii::trimRight(line, "\r ");
}

}  // namespace

std::string_view sectionName(const NAVR_PTN_FILE_SECTION_INFO& section) {
  return {section.name, strnlen(section.name, sizeof section.name)};
}

int Manifest::_readManifestSect(NAVR_PTN_FILE* file, uint32_t section) try {
  if (!m_log)
    return HANDLER_E_INVALID_PARAM;

  NAVR_DETAIL(m_log, "Begin to read manifest section.");
  NAVR_DETAIL(m_log, "Begin to open section #%u.", section);
  NAVR_PTN_FILE_SECTION_INFO info;
  if (const int rc = navr_seekToPtnSection(file, section, &info); rc != NAVR_PTN_OK)
    return NAVR_FAIL(m_log, kInvalid, "Failed to open manifest section #%u, error code = %d.",
                     section, rc);
  if (const std::string_view name = sectionName(info); name != kSectionName)
    return NAVR_FAIL(m_log, kInvalid, "Invalid section name \"%.*s\", can't find manifest section.",
                     NAVR_TEXT(name));

  BinFileSectReader reader(m_log, file, info.dataSize);
  std::string text;
  if (const int rc = readAll(reader, text); rc != READER_E_END_OF_DATA)
    return NAVR_FAIL(m_log, kInvalid, "Failed to read manifest section, error code = %d.", rc);
  return _parse(text);
} catch (const std::exception&) {
  return HANDLER_E_NO_MEMORY;
}

int Manifest::_parse(std::string_view text) {
  NAVR_STEP_OF("_readManifestSect");
  if (text.empty())
    return NAVR_FAIL(m_log, kInvalid, "Invalid manifest section, Can't find manifest header.");
  if (const std::string_view header = takeLine(text); header != kHeaderLine)
    return NAVR_FAIL(m_log, kInvalid,
                     "Invalid manifest section header name \"%.*s\", Can't find manifest header.",
                     NAVR_TEXT(header));

  for (uint32_t number = 1; !text.empty(); ++number) {
    if (const int rc = _parseLine(takeLine(text), number); rc != HANDLER_OK)
      return rc;
  }
  return HANDLER_OK;
}

int Manifest::_parseLine(std::string_view line, uint32_t number) {
  NAVR_STEP_OF("_readManifestSect");
  if (line.empty())
    return HANDLER_OK;

  const size_t tab = line.find('\t');
  if (tab == line.npos)
    return NAVR_FAIL(
        m_log, kInvalid,
        "Invalid manifest section format, can't find tab separator in line #%u: \"%.*s\".", number,
        NAVR_TEXT(line));
  const std::string_view name = line.substr(0, tab);
  if (name.empty())
    return NAVR_FAIL(m_log, kInvalid,
                     "Invalid manifest section format, empty section name in line #%u: \"%.*s\".",
                     number, NAVR_TEXT(line));
  const std::string_view digits = line.substr(tab + 1);
  if (digits.empty())
    return NAVR_FAIL(
        m_log, kInvalid,
        "Invalid manifest section format, no section size field in line #%u: \"%.*s\".", number,
        NAVR_TEXT(line));
  // Digits alone: the number reader would also take leading blanks and a sign.
  const primitives::ParsedNumber<uint32_t> size = primitives::parseUint32(digits);
  if (!std::ranges::all_of(digits, ascii::isDigit) || !size.isAllOf(digits))
    return NAVR_FAIL(
        m_log, kInvalid,
        "Invalid manifest section format, failed to parse section size from string \"%.*s\" in line #%u: \"%.*s\".",
        NAVR_TEXT(digits), number, NAVR_TEXT(line));
  if (!m_items.emplace(name, ManifestItem{size.value}).second)
    return NAVR_FAIL(
        m_log, kInvalid,
        "Invalid manifest section format, duplicated section in \"%.*s\" in line #%u: \"%.*s\".",
        NAVR_TEXT(name), number, NAVR_TEXT(line));

  NAVR_DETAIL(m_log, "Required section: \"%.*s\", size = %lu.", NAVR_TEXT(name),
              static_cast<unsigned long>(size.value));
  return HANDLER_OK;
}

int Manifest::_checkSectWithManifest(const NAVR_PTN_FILE_SECTION_INFO& section) {
  const std::string_view name = sectionName(section);
  const auto found = m_items.find(name);
  if (found == m_items.end()) {
    NAVR_WARNING(m_log, "The section: \"%.*s\" is not listed in manifest, will be ignored.",
                 NAVR_TEXT(name));
    return HANDLER_OK;
  }

  ManifestItem& item = found->second;
  if (section.dataSize != item.expectedSize)
    return NAVR_FAIL(
        m_log, kInvalid,
        "Invalid section, data size is not as expected: expected size = %u, actual size = %u.",
        item.expectedSize, section.dataSize);
  if (item.isSeen)
    return NAVR_FAIL(m_log, kInvalid, "Found duplicated section: \"%.*s\".", NAVR_TEXT(name));
  item.isSeen = true;
  return HANDLER_OK;
}

int Manifest::_verifyPtnWithManifest() const {
  for (const auto& [name, item] : m_items) {
    if (!item.isSeen)
      return NAVR_FAIL(m_log, kInvalid,
                       "Verify pattern with manifest failed, missing section: \"%.*s\".",
                       NAVR_TEXT(name));
  }
  return HANDLER_OK;
}

}  // namespace QV::App
