#pragma once

#include <regex.h>

#include <memory>
#include <vector>

#include "QuarnString.h"

// A POSIX extended regular expression over bytes, for one caller at a time. One that does not
// compile is logged, and matches nothing.
class UnixRegex {
 public:
  // `groups` is the number of parenthesised groups that can be asked for.
  explicit UnixRegex(const char* pattern, int groups = 0, bool caseSensitive = false);
  ~UnixRegex();
  UnixRegex(const UnixRegex&) = delete;
  UnixRegex& operator=(const UnixRegex&) = delete;

  // Whether the expression matches the whole text.
  bool match(const char* text);

  // The text of a group, counted from 0, in the first match. Null without that group or a match.
  std::unique_ptr<QuarnString> match_bracketed_term(const char* text, int group);

 private:
  bool search(const char* text);

  std::vector<regmatch_t> m_matches;
  regex_t m_compiled{};
  bool m_valid = false;
};
