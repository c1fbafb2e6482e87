/*
 * Reads integers with a scanner of its own, and doubles with from_chars or, failing that,
 * strtod_l. Both integer parsers start from scanInteger, which yields sign, capped magnitude and
 * length, and differ in how they apply the sign and the limits.
 */
#include "number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "ascii.h"
#include "c_locale.h"

namespace primitives {
namespace {

// One more than a uint32_t holds, so a capped magnitude still shows as overflow, and ten times it
// plus a digit is far from overflowing 64 bits.
constexpr uint64_t kBeyond32Bits = uint64_t{1} << 32;

struct Integer {
  bool negative = false;
  uint64_t magnitude = 0;  // Stops growing at kBeyond32Bits.
  size_t length = 0;
};

Integer scanInteger(std::string_view text) {
  Integer number;
  size_t at = text.size() - ascii::trimLeft(text).size();
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    number.negative = text[at++] == '-';
  // The length is set only after a digit, so a lone sign gives 0; " -12x" gives 4, blank and sign
  // included.
  for (; at < text.size() && ascii::isDigit(text[at]); number.length = ++at)
    number.magnitude = std::min(number.magnitude * 10 + (text[at] - '0'), kBeyond32Bits);
  return number;
}

// Everything that strtod knows: a plus sign, hexadecimal, infinities, underflow and overflow.
ParsedNumber<double> parseWithStrtod(std::string_view text) {
  const std::string_view number = ascii::trimLeft(text);
  char copy[1024];  // Longer than any number that one of our formats admits.
  copy[number.copy(copy, sizeof copy - 1)] = '\0';

  const int savedErrno = errno;
  // strtod_l sets errno on a range error but never clears it, so an old ERANGE would be mistaken
  // for a new one.
  errno = 0;
  char* end = nullptr;
  const double value = strtod_l(copy, &end, cLocale());
  const bool outOfRange = errno == ERANGE;
  errno = savedErrno;

  if (end == copy)
    return {};
  return {value, text.size() - number.size() + (end - copy), outOfRange};
}

}  // namespace

ParsedNumber<int32_t> parseInt32(std::string_view text) {
  const Integer number = scanInteger(text);
  const auto magnitude = static_cast<int64_t>(number.magnitude);
  const int64_t exact = number.negative ? -magnitude : magnitude;
  const auto value = static_cast<int32_t>(std::clamp<int64_t>(exact, INT32_MIN, INT32_MAX));
  return {value, number.length, value != exact};
}

ParsedNumber<uint32_t> parseUint32(std::string_view text) {
  const Integer number = scanInteger(text);
  if (number.magnitude == kBeyond32Bits)
    return {UINT32_MAX, number.length, true};
  const auto magnitude = static_cast<uint32_t>(number.magnitude);
  // "-1" gives 4294967295 and counts as in range.
  return {number.negative ? 0 - magnitude : magnitude, number.length, false};
}

ParsedNumber<double> parseDouble(std::string_view text) {
  // Patterns hold millions of plain decimals, which from_chars reads several times faster.
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Subnormal results, range errors and text left over, even a leading blank, all go to strtod.
  if (error == std::errc{} && stop == end && (std::isnormal(value) || value == 0))
    return {value, text.size(), false};
  return parseWithStrtod(text);
}

}  // namespace primitives
