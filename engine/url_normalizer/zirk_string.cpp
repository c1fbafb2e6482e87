#include "zirk_string.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "ascii.h"
#include "c_text.h"
#include "zirk_result.h"

namespace {

constexpr int kWholeSource = -1;

bool isBlank(char c) {
  return c == '\0' || ascii::isSpace(c);
}

}  // namespace

int zirk_snprintf(char* out, uint32_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = zirk_vsnprintf(out, size, format, arguments);
  va_end(arguments);
  return length;
}

int zirk_vsnprintf(char* out, uint32_t size, const char* format, va_list arguments) {
  return std::vsnprintf(out, size, format, arguments);
}

uint32_t zirk_strcpy(char* out, const char* source, uint32_t size) {
  const std::string_view text = source;
  primitives::copyText(text, out, size);
  return text.size();
}

int zirk_strncpy(char* out, uint32_t size, const char* source, int count) {
  if (count != kWholeSource && static_cast<uint32_t>(count) >= size)
    return ZIRK_E_INVALID_PARAM;
  primitives::copyText({source, strnlen(source, count == kWholeSource ? size : count)}, out, size);
  return ZIRK_OK;
}

int zirk_wcsncpy(wchar_t*, uint32_t, const wchar_t*, int) {
  return ZIRK_E_INVALID_PARAM;
}

int zirk_strtrim(char** first, char** last) {
  if (!first || !last || !*first || !*last || *first > *last)
    return ZIRK_E_INVALID_PARAM;
  if (*first == *last)
    return ZIRK_OK;

  char* begin = *first;
  while (begin <= *last && isBlank(*begin))
    ++begin;
  if (begin > *last)
    return ZIRK_E_INVALID_PARAM;

  *first = begin;
  while (isBlank(**last))
    --*last;
  return ZIRK_OK;
}
