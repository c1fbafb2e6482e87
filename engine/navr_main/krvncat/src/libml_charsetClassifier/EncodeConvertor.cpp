#include "EncodeConvertor.h"

#include "merlix_codes.h"

namespace {

// The most bytes of UTF-16 that one byte of any encoding becomes.
constexpr uint32_t GetEncodingRatio() {
  return 2;
}

}  // namespace

int EncodeConvertor::Start(int encoding, ENCODING_CONV_FUNC convert, void* userData) {
  m_name = GetEncodingName(encoding);
  m_convert = convert;
  m_userData = userData;
  return MERLIX_OK;
}

std::u16string_view EncodeConvertor::GetUnicodeText(std::string_view bytes,
                                                    std::vector<char16_t>& buffer) const {
  if (bytes.empty() || !m_convert)
    return {};

  const auto length = static_cast<uint32_t>(bytes.size());
  const uint32_t room = GetEncodingRatio() * (length + 2);
  if (buffer.size() < room / sizeof(char16_t))
    buffer.resize(room / sizeof(char16_t));

  char* const output = reinterpret_cast<char*>(buffer.data());
  uint32_t written = room;
  if (m_convert(m_name, "UTF-16", bytes.data(), length, output, &written, m_userData) != 0 ||
      written > room)
    return {};

  if (written % sizeof(char16_t) != 0)
    output[written++] = '\0';
  return {buffer.data(), written / sizeof(char16_t)};
}
