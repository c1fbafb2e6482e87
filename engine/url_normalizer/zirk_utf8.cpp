#include "zirk_utf8.h"

#include <bit>

namespace {

constexpr int kMaxSequenceLength = 4;
constexpr int kContinuationBits = 6;
constexpr uint8_t kContinuationMark = 0x80;
constexpr uint8_t kContinuationMask = 0x3F;

// 0 for what has no encoding.
uint32_t encodedLength(uint32_t point) {
  if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    return 0;
  return 1 + (point >= 0x80) + (point >= 0x800) + (point >= 0x10000);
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
      if (at == length || std::countl_one<uint8_t>(bytes[at]) != 1)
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

  constexpr uint8_t kFirstByteMarks[kMaxSequenceLength] = {0x00, 0xC0, 0xE0, 0xF0};
  uint32_t written = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t point = points[i];
    const uint32_t size = encodedLength(point);
    if (size == 0)
      return ZIRK_E_BAD_UNICODE;
    if (size > *length - written)
      return ZIRK_E_NO_ROOM;

    for (uint32_t at = size - 1; at > 0; --at, point >>= kContinuationBits)
      bytes[written + at] = kContinuationMark | (point & kContinuationMask);
    bytes[written] = kFirstByteMarks[size - 1] | point;
    written += size;
  }
  *length = written;
  return ZIRK_CONVERTED;
}
