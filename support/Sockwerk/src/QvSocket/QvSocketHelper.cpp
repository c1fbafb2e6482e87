// Tests of text, trimming and form data.
#include "QvSocketHelper.h"

#include <cstring>
#include <string_view>

#include "ascii.h"
#include "c_text.h"
#include "socket_text.h"

using namespace sockwerk;
using primitives::copyText;
using primitives::hasText;
using primitives::orEmpty;

namespace {

QvSocketAddress parseLiteral(const char* text) {
  char buf[kHostTextSize];
  return QvSocketAddress::fromLiteral(QvSocketHelper::trim(orEmpty(text), buf, sizeof buf), 0);
}

int offsetIn(const char* text, const char* found) {
  return found ? static_cast<int>(found - text) : -1;
}

}  // namespace

char ToHexValue(char c) {
  const int value = ascii::hexValue(c);
  return value < 0 ? c : static_cast<char>(value);
}

bool QvSocketHelper::isNumericString(const char* text) {
  return hasText(text) && text[std::strspn(text, "0123456789 \t\r\n")] == '\0';
}

bool QvSocketHelper::isIPv4Address(const char* text) {
  return parseLiteral(text).isIPv4Addr();
}

bool QvSocketHelper::isIPv6Address(const char* text) {
  return parseLiteral(text).isIPv6Addr();
}

bool QvSocketHelper::isIPAddress(const char* text) {
  return parseLiteral(text).isInited();
}

int QvSocketHelper::findStr(const char* text, const char* pattern) {
  return text ? offsetIn(text, std::strstr(text, orEmpty(pattern))) : -1;
}

int QvSocketHelper::findChr(const char* text, char c) {
  return text ? offsetIn(text, std::strchr(text, c)) : -1;
}

std::string QvSocketHelper::trim(const char* text) {
  return std::string(ascii::trim(orEmpty(text), kBlanks));
}

char* QvSocketHelper::trim(const char* text, char* buf, int size) {
  const bool inPlace = !buf || buf == text;
  if (!text || (!inPlace && size <= 0))
    return nullptr;

  char* work = inPlace ? const_cast<char*>(text) : copyText(text, buf, size);
  const std::string_view trimmed = ascii::trim(work, kBlanks);
  char* start = work + (trimmed.data() - work);
  start[trimmed.size()] = '\0';
  return start;
}

void QvSocketHelper::split(const char* text, char separator, std::vector<std::string>& out) {
  out.clear();
  const std::string_view whole = orEmpty(text);
  for (size_t start = 0; start < whole.size();) {
    const size_t end = std::min(whole.find(separator, start), whole.size());
    const std::string_view piece = ascii::trim(whole.substr(start, end - start), kBlanks);
    if (!piece.empty())
      out.emplace_back(piece);
    start = end + 1;
  }
}

void QvSocketHelper::PostDataDecode(char* text) {
  if (!text)
    return;

  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (*in != '%') {
      *out++ = *in == '+' ? ' ' : *in;
      continue;
    }
    if (!in[1] || !in[2])
      break;
    *out++ = static_cast<char>(16 * ToHexValue(in[1]) + ToHexValue(in[2]));
    in += 2;
  }
  *out = '\0';
}

char* QvSocketHelper::getPostValue(char* text, const char* name) {
  if (!text || !name)
    return nullptr;

  char* field = text;
  if (!std::string_view(text).starts_with(name))
    field = std::strstr(text, (std::string("&") + name).c_str());
  char* equals = field ? std::strchr(field, '=') : nullptr;
  if (!equals)
    return nullptr;

  char* value = equals + 1;
  value[std::strcspn(value, "&")] = '\0';
  return value;
}
