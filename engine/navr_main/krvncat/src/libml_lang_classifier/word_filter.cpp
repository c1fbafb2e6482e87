/*
 * Decides whether a lower-cased word is worth counting: it needs a vowel, may hold no digit, and
 * must not look like an address. One table lookup per byte gathers the classes, and the address
 * test runs only for words with a dot.
 */
#include "word_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ascii.h"

namespace {

constexpr std::string_view kAddressEndings[] = {
    "com", "net", "edu", "eu", "de", "fr", "es", "gb", "ca", "it", "ch", "dk", "nl",
    "se",  "no",  "be",  "at", "bg", "uk", "ie", "fi", "pt", "ro", "br", "cz", "ar",
    "au",  "va",  "bh",  "hu", "by", "cl", "al", "cr", "cs", "fx", "il", "in", "is",
    "li",  "lt",  "lu",  "lv", "am", "mc", "me", "md", "mk", "mt", "us", "mx", "nz",
    "pa",  "pl",  "pr",  "ts", "sw", "si", "sk", "tr", "ve", "vi", "yu"};

enum : uint8_t { kVowel = 1, kDigit = 2, kDot = 4 };

// The vowels of Windows-1252. The token tables rely on UTF-8 passing by its lead bytes.
constexpr bool isVowel(int byte) {
  if (byte < 0x80)
    return std::string_view("aeiouwy").find(static_cast<char>(ascii::toLower(byte))) !=
           std::string_view::npos;
  if (byte < 0xC0)
    return byte == 0x8C || byte == 0x9C;

  // Setting bit 0x20 folds upper case onto lower, so 0xC9 is tested as 0xE9.
  const int lower = byte | 0x20;
  return lower != 0xE7 && lower != 0xF0 && lower != 0xF1 && lower != 0xF7 && lower <= 0xFD;
}

constexpr auto kClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int byte = 0; byte < 256; ++byte)
    classes[byte] = (isVowel(byte) ? kVowel : 0) | (ascii::isDigit(byte) ? kDigit : 0);
  classes['.'] = kDot;
  return classes;
}();

bool looksLikeAddress(std::string_view word) {
  // A dot between other characters is enough, as in "a.b". A leading dot leaves the ending to
  // decide, so ".com" is an address, while "end." has an empty ending and is not.
  if (word.find('.', 1) < word.size() - 1)
    return true;

  const std::string_view ending = word.substr(word.rfind('.') + 1);
  return std::find(std::begin(kAddressEndings), std::end(kAddressEndings), ending) !=
         std::end(kAddressEndings);
}

}  // namespace

bool isNaturalWord(std::string_view word) {
  unsigned held = 0;
  for (const unsigned char byte : word)
    held |= kClasses[byte];
  return (held & kVowel) && !(held & kDigit) && !((held & kDot) && looksLikeAddress(word));
}
