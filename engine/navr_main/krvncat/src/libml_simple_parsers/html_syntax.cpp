#include "html_syntax.h"

#include <algorithm>

namespace {

constexpr size_t kNotFound = std::string_view::npos;

bool isQuote(char byte) {
  return byte == '"' || byte == '\'';
}

size_t commentLength(std::string_view text) {
  // The dashes that open it may also close it, as in a browser.
  const size_t close = text.find("-->", 2);
  return close == kNotFound ? text.size() : close + 3;
}

}  // namespace

bool startsTag(std::string_view text, bool inScript) {
  if (text.size() < 2 || text[0] != '<')
    return false;
  if (inScript)
    return text[1] == '/' && ascii::startsWithIgnoreCase(text, "</script");
  if (text[1] == '/')
    return text.size() > 2 && ascii::isAlpha(text[2]);
  return text[1] == '!' || ascii::isAlpha(text[1]);
}

size_t tagLength(std::string_view text) {
  if (text.starts_with("<!--"))
    return commentLength(text);

  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '>')
      return i + 1;
    if (isQuote(text[i]) && (text[i - 1] == '=' || ascii::isSpace(text[i - 1]))) {
      i = text.find(text[i], i + 1);
      if (i == kNotFound)
        break;
    }
  }
  return text.size();
}

size_t textLength(std::string_view text, bool inScript) {
  size_t end = 0;
  do
    end = text.find('<', end + 1);
  while (end != kNotFound && !startsTag(text.substr(end), inScript));
  return std::min(end, text.size());
}

std::string_view tagName(std::string_view tag) {
  tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
  size_t length = 0;
  while (length < tag.size() && ascii::isAlnum(tag[length]))
    ++length;
  return tag.substr(0, length);
}

AttributeValue readAttributeValue(std::string_view tag, size_t start) {
  if (start < tag.size() && isQuote(tag[start])) {
    const size_t close = tag.find(tag[start], start + 1);
    if (close == kNotFound)
      return {tag.substr(start + 1), tag.size(), tag[start]};
    return {tag.substr(start + 1, close - start - 1), close + 1};
  }

  size_t end = start;
  while (end < tag.size() && tag[end] != '>' && !ascii::isSpace(tag[end]))
    ++end;
  return {tag.substr(start, end - start), end};
}

std::optional<AttributeValue> find_arg(std::string_view tag, std::string_view name) {
  for (size_t i = 1; i < tag.size(); ++i) {
    if (ascii::isSpace(tag[i - 1]) && ascii::startsWithIgnoreCase(tag.substr(i), name))
      return readAttributeValue(tag, i + name.size());
  }
  return std::nullopt;
}
