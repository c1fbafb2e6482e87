#include "safe_string.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "ascii.h"
#include "ml_memory.h"
#include "number_text.h"

namespace {

int indexOf(const char* text, const char* hit) {
  return hit ? static_cast<int>(hit - text) : -1;
}

// The end of `text` that is as long as `part`, or null when the text is shorter.
const char* tail(const char* text, const char* part) {
  const int surplus = safe_strlen(text) - safe_strlen(part);
  return text && surplus >= 0 ? text + surplus : nullptr;
}

const char* after(const char* hit, const char* part, bool skipSpace) {
  if (!hit)
    return nullptr;
  hit += strlen(part);
  while (skipSpace && ascii::isSpace(*hit))
    ++hit;
  return hit;
}

void transform(char* text, auto change) {
  for (; text && *text; ++text)
    *text = change(*text);
}

const char* skip(const char* text, char optional) {
  return *text == optional ? text + 1 : text;
}

}  // namespace

int safe_strcmp(const char* a, const char* b) {
  return a && b ? strcmp(a, b) : 1;
}

int safe_strncmp(const char* a, const char* b, int length) {
  return a && b ? strncmp(a, b, std::max(length, 0)) : 1;
}

int safe_strcasecmp(const char* a, const char* b) {
  return safe_strncasecmp(a, b, INT_MAX);
}

int safe_strncasecmp(const char* a, const char* b, int length) {
  if (!a || !b)
    return 1;
  for (int i = 0; i < length; ++i) {
    const int difference =
        ascii::toLower<unsigned char>(a[i]) - ascii::toLower<unsigned char>(b[i]);
    if (difference != 0 || !a[i])
      return difference;
  }
  return 0;
}

bool strEqual(const char* a, const char* b) {
  return a == b || safe_strcmp(a, b) == 0;
}

bool strEqualIC(const char* a, const char* b) {
  return a == b || safe_strcasecmp(a, b) == 0;
}

bool strStartsWith(const char* text, const char* part) {
  return text && (!part || safe_strncmp(text, part, safe_strlen(part)) == 0);
}

bool strStartsWithIC(const char* text, const char* part) {
  return text && (!part || safe_strncasecmp(text, part, safe_strlen(part)) == 0);
}

bool strEndsWith(const char* text, const char* part) {
  return strStartsWith(tail(text, part), part);
}

bool strEndsWithIC(const char* text, const char* part) {
  return strStartsWithIC(tail(text, part), part);
}

int safe_strlen(const char* text) {
  return text ? static_cast<int>(strlen(text)) : 0;
}

int short_strlen(const char* text, int max) {
  return text ? static_cast<int>(strnlen(text, std::max(max, 1))) : 0;
}

int short_pos_of_chr(const char* text, char c, int max) {
  if (!text)
    return -1;
  return indexOf(text, std::char_traits<char>::find(text, short_strlen(text, max), c));
}

int find_pos(const char* text, char c) {
  return indexOf(text, next_this_char(text, c));
}

int posFirst(const char* text, const char* set) {
  return text && set ? indexOf(text, strpbrk(text, set)) : -1;
}

const char* safe_strchr(const char* text, char c) {
  return text ? strchr(text, c) : nullptr;
}

const char* next_this_char(const char* text, char c) {
  return c ? safe_strchr(text, c) : nullptr;
}

const char* safe_strstr(const char* text, const char* part) {
  return text && part ? strstr(text, part) : nullptr;
}

const char* safe_strstrIC(const char* text, const char* part) {
  if (!text || !part)
    return nullptr;
  for (const int length = safe_strlen(part); safe_strncasecmp(text, part, length) != 0; ++text) {
    if (!*text)
      return nullptr;
  }
  return text;
}

const char* strAfter(const char* text, const char* part, bool skipSpace) {
  return after(safe_strstr(text, part), part, skipSpace);
}

const char* strAfterIC(const char* text, const char* part, bool skipSpace) {
  return after(safe_strstrIC(text, part), part, skipSpace);
}

char* strUpTo_newmem(const char* text, char c) {
  char* copy = My_safe_strdup(__FILE__, __LINE__, text);
  if (copy)
    *strchrnul(copy, c) = '\0';
  return copy;
}

void strToLower(char* text) {
  transform(text, [](char c) { return ascii::toLower(c); });
}

void strToUpper(char* text) {
  transform(text, [](char c) { return ascii::toUpper(c); });
}

void lowerCase(char* text) {
  transform(text, [](unsigned char c) {
    const bool isLatinCapital = c >= 0xC0 && c <= 0xDF && c != 0xD7;
    return static_cast<char>(isLatinCapital ? c + 0x20 : ascii::toLower(c));
  });
}

void strncpy_ToLower(char* dst, const char* src, int length) {
  for (int i = 0; dst && i < length; ++i) {
    dst[i] = src ? ascii::toLower(src[i]) : '\0';
    if (!dst[i])
      return;
  }
}

void inplace_substitute_char_in_string(char* text, char from, char to) {
  transform(text, [=](char c) { return c == from ? to : c; });
}

void chomp(char* text) {
  int length = safe_strlen(text);
  for (const char lineEnd : {'\n', '\r'}) {
    if (length > 0 && text[length - 1] == lineEnd)
      text[--length] = '\0';
  }
}

int safe_atoi(const char* text, int fallback) {
  if (!text || !ascii::isDigit(*skip(text, '-')))
    return fallback;
  return primitives::parseInt32(text).value;
}

double safe_atof(const char* text, double fallback) {
  if (!text || !ascii::isDigit(*skip(skip(text, '-'), '.')))
    return fallback;
  return primitives::parseDouble(text).value;
}

void print_string(const char* label, const char* text, int length) {
  printf("%s", label ? label : "");
  for (int i = 0; text && i < length && text[i]; ++i) {
    if (text[i] == '\n')
      fputs("\\n", stdout);
    else if (text[i] == '\r')
      fputs("\\r", stdout);
    else
      putchar(text[i]);
  }
}
