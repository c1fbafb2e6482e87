// Punycode writes a label's ASCII characters first, then one number for each other code point: the
// distance that a cursor must move, over all positions and then on to the next code point, to reach
// the place of that insertion. The names follow RFC 3492.
#include "zirk_punycode.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "ascii.h"

namespace {

constexpr uint32_t kBase = 36;
constexpr uint32_t kTMin = 1;
constexpr uint32_t kTMax = 26;
constexpr uint32_t kSkew = 38;
constexpr uint32_t kDamp = 700;
constexpr uint32_t kInitialBias = 72;
constexpr uint32_t kInitialPoint = 0x80;
constexpr uint64_t kMaxValue = INT32_MAX;
constexpr size_t kMaxLabelLength = 63;
constexpr char kDelimiter = '-';
constexpr std::string_view kPrefix = "xn--";
constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";

using Points = std::span<const uint32_t>;

bool isBasic(uint32_t point) {
  return point < kInitialPoint;
}

// A digit below this ends a number; `k` is kBase times the digit's place, counted from 1.
uint32_t threshold(uint32_t k, uint32_t bias) {
  return std::clamp(k - std::min(k, bias), kTMin, kTMax);
}

// Drops what does not fit, and remembers having done so.
class Output {
 public:
  Output(char* text, uint32_t room) : m_text(text), m_room(room) {}

  uint32_t length() const { return m_length; }
  bool hasOverflowed() const { return m_hasOverflowed; }

  void put(char c) {
    if (m_length < m_room)
      m_text[m_length++] = c;
    else
      m_hasOverflowed = true;
  }

  void putNumber(uint32_t number, uint32_t bias) {
    for (uint32_t k = kBase; number >= threshold(k, bias); k += kBase) {
      const uint32_t t = threshold(k, bias);
      put(kDigits[t + (number - t) % (kBase - t)]);
      number = (number - t) / (kBase - t);
    }
    put(kDigits[number]);
  }

 private:
  char* m_text;
  uint32_t m_room;
  uint32_t m_length = 0;
  bool m_hasOverflowed = false;
};

uint32_t smallestFrom(Points points, uint64_t lowest) {
  uint32_t smallest = UINT32_MAX;
  for (const uint32_t point : points) {
    if (point >= lowest)
      smallest = std::min(smallest, point);
  }
  return smallest;
}

int encodeInsertions(Points points, uint32_t basicCount, Output& out) {
  uint32_t bias = kInitialBias;
  uint64_t delta = 0;
  uint64_t current = kInitialPoint;
  for (uint32_t handled = basicCount; handled < points.size(); ++delta, ++current) {
    const uint32_t next = smallestFrom(points, current);
    delta += (next - current) * (handled + 1);
    current = next;
    for (const uint32_t point : points) {
      delta += point < current;
      if (point != current)
        continue;
      if (delta > kMaxValue)
        return ZIRK_E_NOT_ENCODABLE;
      out.putNumber(delta, bias);
      if (out.hasOverflowed())
        return ZIRK_E_NO_ROOM;
      puny_adapt(delta, handled + 1, handled == basicCount, &bias);
      delta = 0;
      ++handled;
    }
  }
  return out.length() <= kMaxLabelLength ? ZIRK_CONVERTED : ZIRK_E_NOT_ENCODABLE;
}

// Nothing for a number that is cut off, holds a character that is no digit, or overflows.
std::optional<uint32_t> takeNumber(std::string_view& text, uint32_t bias) {
  uint64_t number = 0;
  uint64_t weight = 1;
  for (uint32_t k = kBase;; k += kBase) {
    uint32_t digit = 0;
    if (text.empty() || !puny_decode_maptable(text[0], &digit))
      return {};
    text.remove_prefix(1);
    number += digit * weight;
    if (number > kMaxValue)
      return {};
    if (digit < threshold(k, bias))
      return number;
    weight *= kBase - threshold(k, bias);
  }
}

int decodeInsertions(std::string_view text, uint32_t* points, uint32_t room, uint32_t& count) {
  uint32_t bias = kInitialBias;
  uint64_t point = kInitialPoint;
  uint64_t position = 0;
  for (bool firstTime = true; !text.empty(); firstTime = false) {
    const std::optional<uint32_t> delta = takeNumber(text, bias);
    if (!delta)
      return ZIRK_E_BAD_PUNYCODE;
    puny_adapt(*delta, count + 1, firstTime, &bias);
    position += *delta;
    point += position / (count + 1);
    position %= count + 1;
    if (point > kMaxValue)
      return ZIRK_E_BAD_PUNYCODE;
    if (count == room)
      return ZIRK_E_NO_ROOM;

    std::copy_backward(points + position, points + count, points + count + 1);
    points[position++] = point;
    ++count;
  }
  return ZIRK_CONVERTED;
}

}  // namespace

int zirk_encodePunyCode(const uint32_t* points, uint32_t count, char* text, uint32_t* length,
                        int withPrefix) {
  if (!points || !text || !length)
    return ZIRK_E_INVALID_PARAM;
  if (*length < count)
    return ZIRK_E_NO_ROOM;

  const Points label(points, count);
  const uint32_t basicCount = std::count_if(label.begin(), label.end(), isBasic);
  if (basicCount == count) {
    std::copy(label.begin(), label.end(), text);
    *length = count;
    return ZIRK_CONVERTED;
  }

  if (withPrefix && *length <= kPrefix.size())
    return ZIRK_E_NO_ROOM;

  Output out(text, *length);
  for (const char c : withPrefix ? kPrefix : "")
    out.put(c);
  for (const uint32_t point : label) {
    if (isBasic(point))
      out.put(point);
  }
  if (basicCount != 0)
    out.put(kDelimiter);
  if (out.hasOverflowed())
    return ZIRK_E_NO_ROOM;

  const int rc = encodeInsertions(label, basicCount, out);
  if (rc == ZIRK_CONVERTED)
    *length = out.length();
  return rc;
}

int zirk_decodePunyCode(const char* text, uint32_t length, uint32_t* points, uint32_t* count,
                        int withPrefix) {
  if (!text || !points || !count)
    return ZIRK_E_INVALID_PARAM;

  std::string_view rest(text, length);
  if (withPrefix && ascii::startsWithIgnoreCase(rest, kPrefix))
    rest.remove_prefix(kPrefix.size());

  uint32_t decoded = 0;
  if (const size_t delimiter = rest.rfind(kDelimiter); delimiter != rest.npos) {
    if (delimiter > *count)
      return ZIRK_E_NO_ROOM;
    for (const unsigned char c : rest.substr(0, delimiter))
      points[decoded++] = c;
    rest.remove_prefix(delimiter + 1);
  }

  if (const int rc = decodeInsertions(rest, points, *count, decoded); rc != ZIRK_CONVERTED)
    return rc;
  if (decoded == 0 && length != 0)
    return ZIRK_NOTHING_DECODED;
  *count = decoded;
  return ZIRK_CONVERTED;
}

int puny_adapt(uint32_t delta, uint32_t pointCount, int firstTime, uint32_t* bias) {
  if (!bias || pointCount == 0)
    return 0;

  delta /= firstTime ? kDamp : 2;
  delta += delta / pointCount;
  uint32_t k = 0;
  for (; delta > (kBase - kTMin) * kTMax / 2; k += kBase)
    delta /= kBase - kTMin;
  *bias = k + (kBase - kTMin + 1) * delta / (delta + kSkew);
  return 1;
}

int puny_encode_maptable(uint32_t digit, int inUpperCase, char* character) {
  if (!character || digit >= kBase)
    return 0;
  *character = inUpperCase ? ascii::toUpper(kDigits[digit]) : kDigits[digit];
  return 1;
}

int puny_decode_maptable(char character, uint32_t* digit) {
  const size_t value = kDigits.find(ascii::toLower(character));
  if (!digit || value == kDigits.npos)
    return 0;
  *digit = value;
  return 1;
}
