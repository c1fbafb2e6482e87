#include "ValidUnitParser.h"

#include "byte_order.h"

namespace {

constexpr size_t kBlockUnits = sizeof(PackedUnits) / sizeof(char16_t);

// Whether a block holds only units from 1 to 0x7F: a NUL shows by the borrow that it causes.
bool isPlainAscii(const char16_t* block) {
  const auto units = primitives::loadLittle<PackedUnits>(block);
  return ((units | (units - 0x0001'0001'0001'0001)) & 0xFF80'FF80'FF80'FF80) == 0;
}

}  // namespace

std::u16string_view ValidUnitParser::ExtractBuffer(std::u16string_view text, size_t maxUnits,
                                                   bool trim) {
  if (!trim) {
    text = text.substr(0, maxUnits);
    return text.substr(0, text.find(u'\0'));
  }

  if (m_trimmed.size() < text.size())
    m_trimmed.resize(text.size());

  // Western text is searched to its end once for every Asian and Cyrillic encoding.
  size_t count = 0;
  for (size_t i = 0; i < text.size() && text[i] != 0 && count < maxUnits;) {
    m_trimmed[count] = text[i];
    count += text[i++] >= 0x80;
    while (i + kBlockUnits <= text.size() && isPlainAscii(&text[i]))
      i += kBlockUnits;
  }
  return {m_trimmed.data(), count};
}
