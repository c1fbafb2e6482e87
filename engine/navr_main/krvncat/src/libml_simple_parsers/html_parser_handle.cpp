#include "html_parser_handle.h"

#include <utility>

namespace {

constexpr std::pair<const char*, int> kTextPortions[] = {
    {"IMG", kPortionVisible}, {"=IMGCID", kPortionVisible}, {"BODY", kPortionVisible},
    {"TITLE", kPortionTitle}, {"STYLE", kPortionStyle},     {"SCRIPT", kPortionScript}};

constexpr std::pair<const char*, const char*> kUrlAttributes[] = {
    {"IMG", "src="}, {"A", "href="}, {"LINK", "href="}, {"AREA", "href="}};

// Setting bit 5 lower-cases a letter and leaves a digit as it is.
PackedText keyOf(std::string_view name) {
  return packText(name) | 0x2020'2020'2020'2020;
}

}  // namespace

html_parser_handle::html_parser_handle() {
  for (int tag = 0; tag < kTagCount; ++tag) {
    if (ascii::isAlpha(kTagNames[tag][0]))
      m_numbers[keyOf(kTagNames[tag])] = tag;
  }
  for (const auto& [tag, portion] : kTextPortions)
    m_rules[tagNumber(tag)].portion = portion;
  for (const auto& [tag, attribute] : kUrlAttributes)
    m_rules[tagNumber(tag)].tracked[0] = {attribute, kPortionUrls};
  for (const char* tag :
       {"TABLE", "TD", "CENTER", "HR", "UL", "SPAN", "OPTION", "LABEL", "IMG", "A", "I"})
    set_equiv_space(tag);
  for (const char* tag : {"BR", "P", "TR", "LI", "H1", "H2", "H3", "H4", "DIV", "TH"})
    set_equiv_newline(tag);
}

int html_parser_handle::track_tag_attr_pair(const char* tag, const char* attribute) {
  const int number = tagNumber(tag);
  if (number == kUnlistedTag || m_lastPortion == kPortionCount - 1)
    return kNoPortion;

  for (TrackedAttribute& slot : m_rules[number].tracked) {
    if (slot.portion == kNoPortion) {
      slot.name = attribute;
      return slot.portion = ++m_lastPortion;
    }
  }
  return kNoPortion;
}

void html_parser_handle::set_equiv_space(const char* tag) {
  if (const int number = tagNumber(tag); number != kUnlistedTag)
    m_rules[number].spaceMark = true;
}

void html_parser_handle::set_equiv_newline(const char* tag) {
  if (const int number = tagNumber(tag); number != kUnlistedTag)
    m_rules[number].lineMark = true;
}

int html_parser_handle::findTag(std::string_view name) const {
  const int* number = name.size() <= sizeof(PackedText) ? m_numbers.find(keyOf(name)) : nullptr;
  return number ? *number : kUnlistedTag;
}
