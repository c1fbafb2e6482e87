/*
 * Keeps a page's attributes in one string, each name directly followed by its value, with a small
 * record of where they lie. mayRecordFrom is a quick test on the raw tag that can spare the caller
 * recordFrom, which does the real split. Lookups return views into the string, so recording more
 * or resetting makes them stale.
 */
#include "AttributeLog.h"

#include <algorithm>

#include "ascii.h"
#include "html_syntax.h"
#include "sort_texts.h"

namespace {

// Must stay within 16 bits, as a record stores both lengths in that size.
constexpr size_t kLongestText = 2047;

}  // namespace

void AttributeLog::reset(AttributeNames wanted) {
  m_wanted = wanted;
  m_text.clear();
  m_records.clear();
}

bool AttributeLog::mayRecordFrom(std::string_view source) const {
  // An entity can spell anything.
  if (!m_wanted || source.find('&') != std::string_view::npos)
    return true;

  // The search begins at offset 1, since an equals sign at 0 has no name before it.
  for (size_t equals = 0; (equals = source.find('=', equals + 1)) != std::string_view::npos;) {
    for (const std::string_view name : *m_wanted) {
      // In "img alt=x" the sign is at 7, so the three bytes from 4 are compared. "xalt=" passes as
      // well, and recordFrom sorts that out later.
      if (equals > name.size() &&
          ascii::equalsIgnoreCase(source.substr(equals - name.size(), name.size()), name))
        return true;
    }
  }
  return false;
}

void AttributeLog::recordFrom(std::string_view tag) {
  forEachAttribute(tag, [this](std::string_view name, std::string_view value) {
    // Overlong attributes are dropped whole, not cut.
    if (name.size() > kLongestText || value.size() > kLongestText || !isWanted(name))
      return;

    // An offset and not a pointer, because appending may move the string.
    const auto start = static_cast<uint32_t>(m_text.size());
    m_text.append(name).append(value);
    std::transform(m_text.begin() + start, m_text.end(), m_text.begin() + start,
                   ascii::toLower<char>);
    m_records.push_back(
        {start, static_cast<uint16_t>(name.size()), static_cast<uint16_t>(value.size())});
  });
}

AttributeLog::Attribute AttributeLog::operator[](size_t index) const {
  // With start 10, name "alt" and value "cat", the name covers bytes 10 to 12 and the value 13 to
  // 15.
  const Record& record = m_records[index];
  const char* name = &m_text[record.start];
  return {{name, record.nameLength}, {name + record.nameLength, record.valueLength}};
}

std::span<const std::string_view> AttributeLog::sortedValues(std::string_view name) {
  m_sorted.clear();
  for (size_t i = 0; i < size(); ++i) {
    if (const Attribute attribute = (*this)[i]; attribute.name == name)
      m_sorted.push_back(attribute.value);
  }
  sortTexts(m_sorted);
  return m_sorted;
}

bool AttributeLog::isWanted(std::string_view name) const {
  return !m_wanted || std::any_of(m_wanted->begin(), m_wanted->end(), [name](auto wanted) {
    return ascii::equalsIgnoreCase(name, wanted);
  });
}
