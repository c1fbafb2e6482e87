#pragma once

#include <string_view>

#include "VectorStr.h"

// Splits lines into fields, which are copied and pile up until clear().
class parse_string {
 public:
  void clear() { m_values.clear(); }
  int nvalues() const { return m_values.length(); }
  char* value(int index) const { return m_values.value(index); }
  int print() const;

  void insert_pr_value(const char* text) { m_values.AppendElem(text); }
  void insert_pr_value(const char* text, int length) { m_values.AppendElem(text, length); }

  static bool is_seperator(const char* separators, char c);

  // Fields shorter than `minLength` are left out. In a `quoted` line each field stands between
  // double quotes, and may hold separators.
  void parse_line(const char* line, char separator, int minLength, bool quoted);
  void parse_string_multiple_seperators(const char* line, const char* separators, int minLength,
                                        bool quoted);

  // Keeps every field, the empty ones too.
  void parse_line_mult_sep(const char* line, const char* separators);

  // Cuts `line` in place and gives the number of fields, of which at most `max` are stored. The
  // first byte of a field after a separator is never taken for another separator.
  static int quick_parse_line(char* line, char separator, char** fields, int max);

 private:
  void keep(std::string_view field, int minLength);
  void splitPlain(std::string_view line, const char* separators, int minLength);
  void splitQuoted(std::string_view line, const char* separators, int minLength);

  VectorStr m_values{5};
};
