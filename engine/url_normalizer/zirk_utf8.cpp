#include "zirk_utf8.h"

#include <bit>

#include "utf8.h"

namespace {

constexpr int kMaxSequenceLength = 4;
constexpr int kContinuationBits = 6;
constexpr uint8_t kContinuationMask = 0x3F;

bool hasEncoding(uint32_t point) {
  return point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}

}  // namespace

int UTF8toUnicodePoint(const char* bytes, uint32_t length, uint32_t* points, uint32_t* count) {
  if (!bytes || !points || !count)
    return ZIRK_E_INVALID_PARAM;

  uint32_t decoded = 0;
  for (uint32_t at = 0; at < length;) {
    // The leading ones of a first byte count its sequence; a continuation byte has a single one.
    const uint8_t first = bytes[at++];
    const int ones = std::countl_one(first);
    if (ones == 1 || ones > kMaxSequenceLength)
      return ZIRK_E_BAD_UNICODE;

    uint32_t point = first & (0x7F >> ones);
    for (int i = 1; i < ones; ++i) {
      if (at == length || !utf8::isContinuation(bytes[at]))
        return ZIRK_E_BAD_UNICODE;
      point = point << kContinuationBits | (bytes[at++] & kContinuationMask);
    }
    if (decoded == *count)
      return ZIRK_E_NO_ROOM;
    points[decoded++] = point;
  }
  *count = decoded;
  return ZIRK_CONVERTED;
}

int UnicodePointtoUTF8(const uint32_t* points, uint32_t count, char* bytes, uint32_t* length) {
  if (!points || !bytes || !length)
    return ZIRK_E_INVALID_PARAM;

  uint32_t written = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!hasEncoding(points[i]))
      return ZIRK_E_BAD_UNICODE;
    const utf8::Sequence sequence(points[i]);
    if (sequence.view().size() > *length - written)
      return ZIRK_E_NO_ROOM;
    written += sequence.view().copy(bytes + written, kMaxSequenceLength);
  }
  *length = written;
  return ZIRK_CONVERTED;
}
