// Where HTML's tokens and attribute values end. Nothing is an error: what is not closed runs to the
// end of the text, which is then consumed, so that no byte is searched twice.
#pragma once

#include <optional>
#include <string_view>

#include "ascii.h"

// Whether `text` begins with a tag. Inside a script only the script's end tag is one.
bool startsTag(std::string_view text, bool inScript);

// The length of the tag, or of the run of text, that `text` begins with.
size_t tagLength(std::string_view text);
size_t textLength(std::string_view text, bool inScript);

// The letters and digits after the tag's "<" or "</".
std::string_view tagName(std::string_view tag);

struct AttributeValue {
  std::string_view text;
  size_t end = 0;         // In the tag, behind the closing quote if there is one.
  char missingQuote = 0;  // The quote that opened it, when none closed it.
};

// The value that begins at `start`, just behind an '='.
AttributeValue readAttributeValue(std::string_view tag, size_t start);

// The value after the first white space that `name`, with its '=', follows in any case.
std::optional<AttributeValue> find_arg(std::string_view tag, std::string_view name);

// Calls `visit(name, value)` for each attribute that follows white space and has a name and an '='.
template <class Visitor>
void forEachAttribute(std::string_view tag, Visitor visit) {
  constexpr size_t kNoName = std::string_view::npos;
  size_t nameStart = kNoName;
  for (size_t i = 0; i < tag.size();) {
    const char byte = tag[i++];
    if (ascii::isSpace(byte)) {
      nameStart = i;
    } else if (byte == '=' && nameStart != kNoName) {
      const AttributeValue value = readAttributeValue(tag, i);
      if (i - 1 > nameStart)
        visit(tag.substr(nameStart, i - 1 - nameStart), value.text);
      i = value.end;
      nameStart = kNoName;
    }
  }
}
