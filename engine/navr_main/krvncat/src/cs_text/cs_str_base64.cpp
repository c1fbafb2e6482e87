#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "cs_str.h"

namespace {

constexpr char kLogModule[] = "str";
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// The most bytes whose encoded size is still an int.
constexpr int kMaxLength = (INT_MAX / 4 - 2) * 3;

// Writes four characters for one to three bytes.
void encodeGroup(const uint8_t* bytes, int count, char* out) {
  uint32_t bits = 0;
  for (int i = 0; i < count; ++i)
    bits |= bytes[i] << (16 - 8 * i);
  for (int i = 0; i < 4; ++i)
    out[i] = i <= count ? kAlphabet[(bits >> (18 - 6 * i)) & 0x3F] : kPad;
}

// The 24 bits of four characters, in which padding counts as zeros.
std::optional<uint32_t> decodeGroup(std::string_view group) {
  uint32_t bits = 0;
  for (const char c : group) {
    const size_t digit = c == kPad ? 0 : kAlphabet.find(c);
    if (digit == std::string_view::npos)
      return std::nullopt;
    bits = bits << 6 | digit;
  }
  return bits;
}

}  // namespace

int CS_STR_encodeB64_FixedBuf(const void* data, int length, char* dst, int size) {
  if (!data || !dst || length < 0 || length > kMaxLength)
    return CS_FAIL("NULL or invalid args");
  if (const int needed = (length + 2) / 3 * 4 + 1; size < needed)
    return CS_FAIL("buffer size too small: %d/%d", needed, size);

  for (int offset = 0; offset < length; offset += 3, dst += 4)
    encodeGroup(static_cast<const uint8_t*>(data) + offset, std::min(3, length - offset), dst);
  *dst = '\0';
  return CS_TEXT_OK;
}

int CS_STR_encodeB64(const void* data, int length, char** text) {
  if (!data || !text || length < 0 || length > kMaxLength)
    return CS_FAIL("NULL or invalid args");

  const int size = length / 3 * 4 + 5;
  *text = static_cast<char*>(malloc(size));
  if (!*text)
    return CS_FAIL("malloc failed: %s: %d byte", strerror(errno), size);
  return CS_STR_encodeB64_FixedBuf(data, length, *text, size);
}

int CS_STR_decodeB64(const char* text, int length, char* dst, int size, int* decodedLength) {
  if (!text || !dst || !decodedLength || length < 0)
    return CS_FAIL("NULL or invalid args");
  if (length % 4 != 0)
    return CS_FAIL("invalid base64 text length: %d", length);
  if (size <= 0)
    return CS_FAIL("output buffer is too small");

  int written = 0;
  for (int offset = 0; offset < length; offset += 4) {
    const std::string_view group(text + offset, 4);
    const std::optional<uint32_t> bits = decodeGroup(group);
    if (!bits)
      return CS_FAIL("invalid base64 code from offset: %d", offset);

    const int padding = std::count(group.begin(), group.end(), kPad);
    if (padding == 4)
      continue;
    if (padding == 3)
      return CS_FAIL("only 1 byte left");
    if (written + 3 - padding >= size)
      return CS_FAIL("output buffer is too small");

    const uint32_t bytes[] = {*bits >> 16, *bits >> 8, *bits};
    std::copy_n(bytes, 3 - padding, dst + written);
    written += 3 - padding;
    if (padding > 0)
      break;
  }
  dst[written] = '\0';
  *decodedLength = written;
  return CS_TEXT_OK;
}
