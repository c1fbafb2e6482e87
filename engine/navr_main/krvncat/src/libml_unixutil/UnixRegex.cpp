#include "UnixRegex.h"

#include <algorithm>

#include "c_locale.h"
#include "ml_log.h"

UnixRegex::UnixRegex(const char* pattern, int groups, bool caseSensitive)
    : m_matches(static_cast<size_t>(std::max(groups, 0)) + 1) {
  const primitives::ScopedCLocale cLocale;
  const int error = regcomp(&m_compiled, pattern, REG_EXTENDED | (caseSensitive ? 0 : REG_ICASE));
  m_valid = error == 0;
  if (!m_valid)
    ML_LOG("regcomp() failed, returning nonzero (%d)\n", error);
}

UnixRegex::~UnixRegex() {
  if (m_valid)
    regfree(&m_compiled);
}

bool UnixRegex::match(const char* text) {
  return search(text) && m_matches[0].rm_so == 0 && text[m_matches[0].rm_eo] == '\0';
}

std::unique_ptr<QuarnString> UnixRegex::match_bracketed_term(const char* text, int group) {
  if (group < 0 || static_cast<size_t>(group) + 1 >= m_matches.size() || !search(text))
    return nullptr;

  const regmatch_t& span = m_matches[group + 1];
  const int length = span.rm_eo - span.rm_so;
  auto term = std::make_unique<QuarnString>(length);
  if (length > 0)
    term->Set(text + span.rm_so, length);
  return term;
}

bool UnixRegex::search(const char* text) {
  const primitives::ScopedCLocale cLocale;
  return m_valid && text && regexec(&m_compiled, text, m_matches.size(), m_matches.data(), 0) == 0;
}
