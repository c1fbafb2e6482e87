#include "parse_string.h"

#include <cstring>

#include "ml_log.h"
#include "safe_string.h"

int parse_string::print() const {
  for (int i = 0; i < nvalues(); ++i)
    printf("value[%d] = '%s'\n", i, value(i));
  return nvalues();
}

bool parse_string::is_seperator(const char* separators, char c) {
  return next_this_char(separators, c) != nullptr;
}

void parse_string::parse_line(const char* line, char separator, int minLength, bool quoted) {
  const char separators[] = {separator, '\0'};
  parse_string_multiple_seperators(line, separators, minLength, quoted);
}

void parse_string::parse_string_multiple_seperators(const char* line, const char* separators,
                                                    int minLength, bool quoted) {
  if (!line) {
    ML_LOG("parse_string_multiple_seperators: line == NULL\n");
    return;
  }
  if (minLength < 0) {
    ML_LOG("parse_string_multiple_seperators: min_length=%d\n", minLength);
    return;
  }

  if (quoted) {
    if (const char* firstQuote = strchr(line, '"'))
      return splitQuoted(firstQuote + 1, separators, minLength);
    ML_LOG("found no quotes on line: %s\n", line);
  }
  splitPlain(line, separators, minLength);
}

void parse_string::parse_line_mult_sep(const char* line, const char* separators) {
  if (!line)
    ML_LOG("parse_line: line == NULL\n");
  else if (!separators)
    ML_LOG("parse_line: sepStr == NULL\n");
  else if (*separators)
    splitPlain(line, separators, 0);
}

int parse_string::quick_parse_line(char* line, char separator, char** fields, int max) {
  if (!line || !fields)
    return 0;

  int count = 0;
  char* field = line;
  char* scanFrom = line;
  do {
    if (count < max)
      fields[count] = field;
    ++count;

    char* end = strchrnul(scanFrom, separator);
    if (!*end)
      break;
    *end = '\0';
    field = end + 1;
    scanFrom = field + 1;
  } while (*field);
  return count;
}

void parse_string::keep(std::string_view field, int minLength) {
  if (const int length = static_cast<int>(field.size()); length >= minLength)
    insert_pr_value(field.data(), length);
}

void parse_string::splitPlain(std::string_view line, const char* separators, int minLength) {
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || is_seperator(separators, line[i])) {
      keep(line.substr(start, i - start), minLength);
      start = i + 1;
    }
  }
}

// `line` begins just after its first quote.
void parse_string::splitQuoted(std::string_view line, const char* separators, int minLength) {
  size_t start = 0;
  for (size_t i = 0; i + 2 < line.size(); ++i) {
    if (i >= start && line[i] == '"' && is_seperator(separators, line[i + 1]) &&
        line[i + 2] == '"') {
      keep(line.substr(start, i - start), minLength);
      start = i + 3;
    }
  }
  const std::string_view last = line.substr(start);
  keep(last.substr(0, last.rfind('"')), minLength);
}
