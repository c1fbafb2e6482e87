/*
 * Converts between UTF-8 and wide text in one pass each: a character is decoded, checked and
 * passed to an Output, which counts and stores together. The same loop therefore serves both
 * measuring and writing. Malformed input returns before Output::finish, so the caller's count is
 * then left untouched, though part of the output may be written.
 */
#include "cs_utf8.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "utf8.h"

namespace {

static_assert(sizeof(wchar_t) == 4);

constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;
constexpr uint32_t kSurrogateBits = 0x3FF;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLastCharacter = 0x10FFFF;

bool isSurrogate(uint32_t unit, uint32_t kind) {
  // Clearing the low ten bits leaves the start of the block: 0xD83D becomes 0xD800.
  return (unit & ~kSurrogateBits) == kind;
}

// Counts every unit and stores those that fit.
template <class Unit>
class Output {
 public:
  // A partial unit at the end is not used: 10 bytes hold two wchar_t. A null output has no
  // capacity, so nothing is stored.
  Output(Unit* units, uint32_t bytes)
      : m_units(units), m_capacity(units ? bytes / sizeof(Unit) : 0) {}

  void add(uint32_t unit) {
    if (m_count < m_capacity)
      m_units[m_count] = static_cast<Unit>(unit);
    ++m_count;
  }

  bool finish(uint32_t* count) {
    // The count has 64 bits because the UTF-8 form can have more bytes than 32 bits can count.
    if (m_count > UINT32_MAX)
      return false;
    if (count)
      *count = static_cast<uint32_t>(m_count);
    // The count is reported before the terminator is added, and the capacity is checked after.
    // Three characters in three bytes thus report 3 and fail.
    add(0);
    return !m_units || m_count <= m_capacity;
  }

 private:
  Unit* m_units;
  uint32_t m_capacity;
  uint64_t m_count = 0;
};

// Takes the sequence at the front of `bytes`. A byte that cuts it short is taken with it, and the
// value is then what was gathered so far.
uint32_t takeCharacter(std::string_view& bytes) {
  const auto takeByte = [&bytes] {
    const uint8_t byte = bytes.front();
    bytes.remove_prefix(1);
    return byte;
  };
  const uint8_t lead = takeByte();
  // The leading ones give the sequence length, and none means ASCII. For E2 82 AC the length is 3,
  // the lead gives 2, and the next bytes make it 0x82 and then 0x20AC.
  const int length = std::min(std::countl_one(lead), utf8::kLongestSequence);
  uint32_t value = lead & (0x7F >> length);
  for (int taken = 1; taken < length && !bytes.empty(); ++taken) {
    const uint8_t byte = takeByte();
    if (!utf8::isContinuation(byte))
      break;
    value = value << 6 | (byte & 0x3F);
  }
  return value;
}

}  // namespace

int cs_isUTF8BOM(const char* bytes, uint32_t length) {
  return bytes && std::string_view(bytes, length).starts_with("\xEF\xBB\xBF");
}

int cs_isUTF8(const char* bytes, uint32_t length, uint32_t* sequenceLength) {
  const int found = bytes ? utf8::multiByteLength({bytes, length}) : 0;
  if (found != 0 && sequenceLength)
    *sequenceLength = found;
  return found != 0;
}

bool cs_convUtf8ToWChar(const char* bytes, uint32_t length, wchar_t* output, uint32_t outputBytes,
                        uint32_t* unitCount) {
  if (!bytes && length != 0)
    return false;

  Output units(output, outputBytes);
  for (std::string_view rest(bytes, length); !rest.empty();) {
    if (utf8::isContinuation(rest.front()))
      return false;
    const uint32_t value = takeCharacter(rest);
    // Longer sequences can carry values that no surrogate pair can express.
    if (value > kLastCharacter)
      return false;

    if (value < kFirstSupplementary) {
      units.add(value);
    } else {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D; its low ten bits, 0x200, give
      // 0xDE00.
      units.add(kHighSurrogate + ((value - kFirstSupplementary) >> 10));
      units.add(kLowSurrogate + (value & kSurrogateBits));
    }
  }
  return units.finish(unitCount);
}

bool cs_convWCharToUtf8(const wchar_t* units, uint32_t count, char* output, uint32_t outputBytes,
                        uint32_t* byteCount) {
  if (!units && count != 0)
    return false;

  Output bytes(output, outputBytes);
  for (uint32_t i = 0; i < count; ++i) {
    auto value = std::bit_cast<uint32_t>(units[i]);
    if (isSurrogate(value, kLowSurrogate))
      return false;
    if (isSurrogate(value, kHighSurrogate)) {
      // At the end of the text, zero stands in for the missing unit and fails the test below.
      const uint32_t low = ++i < count ? std::bit_cast<uint32_t>(units[i]) : 0;
      if (!isSurrogate(low, kLowSurrogate))
        return false;
      value = kFirstSupplementary + ((value & kSurrogateBits) << 10 | (low & kSurrogateBits));
    }
    const utf8::Sequence sequence(value);
    for (const char byte : sequence.view())
      bytes.add(byte);
  }
  return bytes.finish(byteCount);
}
