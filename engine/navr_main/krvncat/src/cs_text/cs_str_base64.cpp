/*
 * Converts bytes to base64 text and back. Encoding into a new buffer allocates enough room and
 * then uses the encoder for fixed buffers. Decoding takes four characters at a time, gathers them
 * into 24 bits and stores up to three bytes, keeping one byte of the output for the terminator.
 */
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base64_digits.h"
#include "cs_str.h"

namespace {

constexpr char kLogModule[] = "str";

// The most bytes whose encoded size is still an int.
constexpr int kMaxLength = (INT_MAX / 4 - 2) * 3;

// The 24 bits of four characters, in which padding counts as zeros.
std::optional<uint32_t> decodeGroup(std::string_view group) {
  uint32_t bits = 0;
  for (const char c : group) {
    const int digit = c == base64::kPad ? 0 : base64::digitValue(c);
    if (digit < 0)
      return std::nullopt;
    // Six bits a character, the first one highest: "TWFu" has the digits 19, 22, 5 and 46, which
    // make 0x4D616E, "Man".
    bits = bits << 6 | digit;
  }
  return bits;
}

}  // namespace

int CS_STR_encodeB64_FixedBuf(const void* data, int length, char* dst, int size) {
  if (!data || !dst || length < 0 || length > kMaxLength)
    return CS_FAIL("NULL or invalid args");
  const int textLength = static_cast<int>(base64::encodedLength(length));
  // Equality is too small as well, for the terminator: 4 bytes encode to 8 characters and need a
  // size of 9.
  if (size <= textLength)
    return CS_FAIL("buffer size too small: %d/%d", textLength + 1, size);

  base64::encode(std::string_view(static_cast<const char*>(data), length), dst);
  dst[textLength] = '\0';
  return CS_TEXT_OK;
}

int CS_STR_encodeB64(const void* data, int length, char** text) {
  if (!data || !text || length < 0 || length > kMaxLength)
    return CS_FAIL("NULL or invalid args");

  // Four characters for each whole group, four for a possible rest and one terminator. kMaxLength
  // keeps this sum within an int.
  const int size = length / 3 * 4 + 5;
  *text = static_cast<char*>(malloc(size));
  if (!*text)
    return CS_FAIL("malloc failed: %s: %d byte", strerror(errno), size);
  // The arguments are checked and the size always suffices, so no failure here can leave the
  // caller a buffer to free.
  return CS_STR_encodeB64_FixedBuf(data, length, *text, size);
}

int CS_STR_decodeB64(const char* text, int length, char* dst, int size, int* decodedLength) {
  if (!text || !dst || !decodedLength || length < 0)
    return CS_FAIL("NULL or invalid args");
  if (length % 4 != 0)
    return CS_FAIL("invalid base64 text length: %d", length);
  // Even an empty text needs room for the terminator.
  if (size <= 0)
    return CS_FAIL("output buffer is too small");

  int written = 0;
  for (int offset = 0; offset < length; offset += 4) {
    const std::string_view group(text + offset, 4);
    const std::optional<uint32_t> bits = decodeGroup(group);
    if (!bits)
      return CS_FAIL("invalid base64 code from offset: %d", offset);

    const int padding = std::count(group.begin(), group.end(), base64::kPad);
    // Four pads carry no data and are passed over; a group with one or two ends the decoding.
    if (padding == 4)
      continue;
    // A single digit has 6 bits, too few for a byte.
    if (padding == 3)
      return CS_FAIL("only 1 byte left");
    if (written + 3 - padding >= size)
      return CS_FAIL("output buffer is too small");

    // Narrowing to char keeps the low 8 bits of each value. "TQ==" gives 0x4D0000 with a padding
    // of 2, so only the first byte, "M", is stored.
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
