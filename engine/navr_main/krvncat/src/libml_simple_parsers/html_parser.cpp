#include "html_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "html_entities.h"
#include "ml_log.h"
#include "parse_string.h"

const char* const text_portion_name[] = {"standard", "title",  "url",   "links",
                                         "special",  "style",  "tags",  "embedded image shown",
                                         "script",   "action", "method"};

int maxdepth = 5;

namespace {

constexpr int kPortionReserve = 100;
constexpr char kEmbeddedImageStandIn[] = "<TABLE BORDER=1><TR><TD>embedded image</TD></TR></TABLE>";

bool isEmbeddedSource(std::string_view source) {
  return ascii::startsWithIgnoreCase(source, "cid:") ||
         (source.starts_with(' ') && !source.starts_with(" http:"));
}

// As find_arg, for a NUL-terminated tag. An unterminated value is logged.
std::optional<AttributeValue> findAndCheck(std::string_view tag, const char* name) {
  const std::optional<AttributeValue> value = find_arg(tag, name);
  if (value && value->missingQuote) {
    ML_LOG("warning in find_arg no matching delim=|%c|\n", value->missingQuote);
    ML_LOG("find_arg: arg=%s in %s\n", name, tag.data());
  }
  return value;
}

std::string labelOf(const html_token& token) {
  return std::string(token.isStartTag ? "" : "/") + kTagNames[token.tag];
}

}  // namespace

html_parser::html_parser(const html_parser_handle* handle, bool verbose, const char* phraseEndTags)
    : m_handle(*handle), m_openTags(verbose) {
  m_portions.reserve(kPortionCount);
  for (int portion = 0; portion < kPortionCount; ++portion)
    m_portions.emplace_back(kPortionReserve);

  if (phraseEndTags) {
    parse_string names;
    names.parse_line(phraseEndTags, ',', 1, false);
    for (int i = 0; i < names.nvalues(); ++i) {
      if (const int tag = tagNumber(names.value(i)); tag != kUnlistedTag)
        m_phraseEnds.set(tag);
    }
  }
  reset();
}

void html_parser::reset(const HtmlInterest& interest) {
  m_wantedPortions = interest.portions;
  for (QuarnString& portion : m_portions)
    portion.clear();
  m_currentPortion = kPortionVisible;
  m_openTags.clear();
  m_previousTag = {.text = {}, .tag = kTagPageStart, .isTag = true, .isStartTag = true};
  m_attributes.reset(interest.attributes);
  m_counts.clear();
}

void html_parser::Counts::clear() {
  for (skey_ival_Map* counts : {&tagBigrams, &tags, &tagBytes, &attributeNames})
    counts->delete_all_elements();
  attributeValues.delete_all_elements();
  attributesCounted = 0;
}

int html_parser::c_html_parser(const char* text, int length, bool countBigrams) {
  if (!text || length < 1)
    return countBigrams;

  std::string_view rest(text, strnlen(text, length));
  for (bool afterSpace = false; !rest.empty();) {
    if (ascii::isSpace(rest.front())) {
      afterSpace = true;
      rest.remove_prefix(1);
      continue;
    }

    const bool inScript = m_openTags.isOpen(kTagScript);
    const bool isTag = startsTag(rest, inScript);
    const std::string_view token =
        rest.substr(0, isTag ? tagLength(rest) : textLength(rest, inScript));
    if (isTag)
      processTag(token, countBigrams);
    else
      processText(token, afterSpace);
    rest.remove_prefix(token.size());
    afterSpace = false;
  }
  return 0;
}

void html_parser::append(int portion, std::string_view text) {
  if (wants(portion))
    m_portions[portion].Append(text.data(), static_cast<int>(text.size()));
}

void html_parser::appendLine(int portion, std::string_view text) {
  append(portion, text);
  append(portion, "\n");
}

std::string_view html_parser::convert(std::string_view source) {
  if (m_converted.size() < source.size())
    m_converted.resize(source.size());
  char* const end = convertHtmlText(source, m_converted.data());
  *end = '\0';
  return {m_converted.data(), end};
}

// Here and for the marks, prev_char takes a text of fewer than two bytes to end in a blank. That is
// why a page of nothing but images and links has no text.
void html_parser::processText(std::string_view source, bool afterSpace) {
  if (!wants(m_currentPortion) && !wants(kPortionPage))
    return;

  if (afterSpace && m_portions[m_currentPortion].prev_char() != ' ') {
    append(m_currentPortion, " ");
    append(kPortionPage, " ");
  }
  const std::string_view text = convert(source);
  append(m_currentPortion, text);
  append(kPortionPage, text);
}

void html_parser::processTag(std::string_view source, bool countBigrams) {
  html_token token{source, identifyTag(source), true, source[1] != '/'};
  if (token.tag == kUnlistedTag)
    return;

  const html_parser_handle::TagRule& rule = m_handle.rule(token.tag);
  if (rule.portion != kNoPortion)
    m_currentPortion = token.isStartTag ? rule.portion : kPortionVisible;

  if (needsTagText(token.tag, source)) {
    token.text = convert(source);
    if (token.tag != kTagComment)
      readAttributes(token);
  }
  if (token.tag != kTagComment)
    markVisibleText(token.tag);
  recordTag(token, countBigrams);
}

int html_parser::identifyTag(std::string_view source) {
  if (source[1] == '!')
    return kTagComment;

  // Entities are decoded in tags too, so the name may go on after one.
  const std::string_view name = tagName(source);
  const bool entityFollows = name.end() != source.end() && *name.end() == '&';
  return m_handle.findTag(entityFollows ? tagName(convert(source)) : name);
}

// Most tags of most pages hold nothing that was asked for.
bool html_parser::needsTagText(int tag, std::string_view source) const {
  const auto& tracked = m_handle.rule(tag).tracked;
  return tag == kTagImage || tag == kTagMeta || wants(kPortionPage) || wants(tracked[0].portion) ||
         wants(tracked[1].portion) || m_handle.keepsStatistics() ||
         (tag != kTagComment && m_attributes.mayRecordFrom(source));
}

void html_parser::readAttributes(html_token& token) {
  for (const auto& tracked : m_handle.rule(token.tag).tracked) {
    if (tracked.portion != kNoPortion)
      process_tag_for_arg(token, tracked);
  }
  if (token.tag == kTagMeta) {
    process_tag_for_name_arg(token.text, "name=");
    process_tag_for_name_arg(token.text, "http-equiv=");
  }
  m_attributes.recordFrom(token.text);
}

void html_parser::process_tag_for_arg(html_token& token,
                                      const html_parser_handle::TrackedAttribute& tracked) {
  const std::optional<AttributeValue> value = findAndCheck(token.text, tracked.name.c_str());
  if (!value)
    return;
  if (value->missingQuote)
    ML_LOG("warning html_parser::process_tag_for_arg: %s\n", token.text.data());

  appendLine(tracked.portion, value->text);
  if (token.tag == kTagImage && tracked.name == "src=" && isEmbeddedSource(value->text))
    markEmbeddedImage(token);
}

void html_parser::process_tag_for_name_arg(std::string_view tag, const char* nameAttribute) {
  const std::optional<AttributeValue> name = findAndCheck(tag, nameAttribute);
  if (!name)
    return;
  if (name->missingQuote)
    ML_LOG("warning html_parser::process_tag_for_name_arg: A. %s\n", tag.data());
  if (!ascii::equalsIgnoreCase(name->text, "keywords"))
    return;

  const std::optional<AttributeValue> content = findAndCheck(tag, "content=");
  if (!content)
    return;
  if (content->missingQuote)
    ML_LOG("warning html_parser::process_tag_for_name_arg: B. %s\n", tag.data());
  appendLine(kPortionKeywords, content->text);
}

void html_parser::markEmbeddedImage(html_token& token) {
  token.tag = kTagEmbeddedImage;
  if (m_portions[kPortionVisible].length() == 0)
    append(kPortionSpecial, "FIRST_IMG_CID\n");
  append(kPortionSpecial, m_openTags.isOpen(kTagAnchor) ? "A_IMG_CID\n" : "IMG_CID\n");
}

void html_parser::markVisibleText(int tag) {
  const html_parser_handle::TagRule& rule = m_handle.rule(tag);
  const int last = m_portions[kPortionVisible].prev_char();
  if (rule.lineMark && last != '\n')
    append(kPortionVisible, "\n");
  else if (rule.spaceMark && !ascii::isSpace(last))
    append(kPortionVisible, " ");

  if (m_phraseEnds[tag])
    append(kPortionVisible, std::string(" eop_") + kTagNames[tag] + ' ');
}

void html_parser::recordTag(const html_token& token, bool countBigrams) {
  if (token.isStartTag)
    m_openTags.countStart(token.tag);
  else
    m_openTags.countEnd(token.tag);

  if (countBigrams) {
    m_counts.tagBigrams.addto((labelOf(m_previousTag) + '_' + labelOf(token)).c_str(), 1, 1);
    m_previousTag.tag = token.tag;
    m_previousTag.isStartTag = token.isStartTag;
  }
  if (wants(kPortionTags))
    append(kPortionTags, labelOf(token) + ' ');
  if (m_handle.keepsStatistics()) {
    const int length = static_cast<int>(token.text.size());
    m_counts.tags.addto(labelOf(token).c_str(), 1, 1);
    m_counts.tagBytes.addto(labelOf(token).c_str(), length, length);
  }
  append(kPortionPage, token.tag == kTagEmbeddedImage ? kEmbeddedImageStandIn : token.text);
}

const char* html_parser::detagged_text(int* length) const {
  *length = m_portions[kPortionVisible].length();
  return detagged_text();
}

const char* html_parser::tracked_text(int portion) const {
  return portion >= 0 && portion <= m_handle.lastPortion() ? m_portions[portion].c_str() : nullptr;
}

void html_parser::countAttributes() {
  for (size_t& next = m_counts.attributesCounted; next < m_attributes.size(); ++next) {
    const std::string name(m_attributes[next].name);
    const std::string value(m_attributes[next].value);
    m_counts.attributeNames.addto(name.c_str(), 1, 1);
    if (skey_ival_Map* values = m_counts.attributeValues.Values(name.c_str()))
      values->addto(value.c_str(), 1, 1);
    else
      m_counts.attributeValues.insert(name.c_str(), value.c_str(), 1);
  }
}

skey_ival_Map* html_parser::get_attr() {
  countAttributes();
  return &m_counts.attributeNames;
}

int html_parser::attr_count(const char* name) {
  return get_attr()->value(name, 0);
}

skey_ival_Map* html_parser::get_attr_values(const char* name) {
  countAttributes();
  return m_counts.attributeValues.Values(name);
}

const char* html_parser::html_charset() {
  constexpr std::string_view kKey = "charset=";
  for (const std::string_view content : attributeValues("content")) {
    if (const size_t key = content.find(kKey); key != std::string_view::npos)
      return m_charset.assign(content.substr(key + kKey.size())).c_str();
  }
  return "";
}

int html_parser::countStartTags(const char* tag) const {
  const int number = tagNumber(tag);
  return number == kUnlistedTag ? -1 : m_openTags.starts(number);
}

int html_parser::countEndTags(const char* tag) const {
  const int number = tagNumber(tag);
  return number == kUnlistedTag ? -1 : m_openTags.ends(number);
}

void html_parser::print_results() {
  constexpr char kRule[] = "=========================";
  for (int portion = 0; portion <= m_handle.lastPortion(); ++portion) {
    const bool isNamed = portion < std::ssize(text_portion_name);
    std::printf("text_portion: %s\n", isNamed ? text_portion_name[portion] : "");
    std::printf("%s\n%s\n%s\n", kRule, tracked_text(portion), kRule);
  }
  countAttributes();
  m_counts.attributeValues.print();
}

void html_parser::print_token(const html_token& token) {
  const std::string text(token.text);
  std::fputs(!token.isTag ? "TEXT\t" : token.isStartTag ? "TAG_OP\t" : "TAG_CL\t", stdout);
  std::printf("(%d)", static_cast<int>(text.size()));
  if (!token.isTag)
    std::printf("\t%s", text.c_str());
  else if (token.tag == kUnlistedTag)
    std::printf("\tUnKnown\t%s", text.c_str());
  else
    std::printf("\tKnown\t %s", kTagNames[token.tag]);
  std::putchar('\n');
}
