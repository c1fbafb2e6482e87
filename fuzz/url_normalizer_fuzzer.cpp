// The normaliser. Input: a byte for the mode, 16 bits of flags, the URL, a line feed, and a text
// that serves as a link on that page, as an IP literal and as a host label.
#include <string>

#include "fuzz_input.h"
#include "zirk_ip.h"
#include "zirk_punycode.h"
#include "zirk_url.h"
#include "zirk_utf8.h"

namespace {

void checkParts(const ZIRK_NORMALIZED_URL_INFO& url) {
  REQUIRE(url.totalLength < sizeof url.text && url.text[url.totalLength] == '\0');
  const std::string_view text(url.text, url.totalLength);
  REQUIRE(fuzz::liesWithin({url.host, url.hostLength}, text));
  REQUIRE(fuzz::liesWithin({url.port, url.portLength}, text));
  REQUIRE(fuzz::liesWithin({url.path, url.pathLength}, text));
  REQUIRE(fuzz::liesWithin({url.query, url.queryLength}, text));
}

// A compact URL ends at its terminator when the caller gives no length, and means the same. One
// with a NUL inside its length is another text without it, for a NUL may stand after the host.
void checkCompactUrlNeedsNoLength(uint32_t flags, const std::vector<char>& url, int result,
                                  const ZIRK_NORMALIZED_URL_INFO& withLength) {
  const std::string terminated(url.begin(), url.end());
  if (terminated.empty() || terminated.find('\0') != terminated.npos)
    return;
  ZIRK_NORMALIZED_URL_INFO withoutLength;
  REQUIRE(zirk_normalizeURL(ZIRK_MODE_COMPACT, terminated.c_str(), 0, flags, &withoutLength) ==
          result);
  REQUIRE(withLength.totalLength == withoutLength.totalLength);
  REQUIRE(std::memcmp(withLength.text, withoutLength.text, withLength.totalLength) == 0);
  REQUIRE(withLength.hostLength == withoutLength.hostLength);
  REQUIRE(withLength.portLength == withoutLength.portLength);
  REQUIRE(withLength.pathLength == withoutLength.pathLength);
  REQUIRE(withLength.queryLength == withoutLength.queryLength);
  // Each part also starts at the same place in the text.
  const auto offset = [](const ZIRK_NORMALIZED_URL_INFO& url, const char* part) {
    return part ? part - url.text : -1;
  };
  REQUIRE(offset(withLength, withLength.host) == offset(withoutLength, withoutLength.host));
  REQUIRE(offset(withLength, withLength.port) == offset(withoutLength, withoutLength.port));
  REQUIRE(offset(withLength, withLength.path) == offset(withoutLength, withoutLength.path));
  REQUIRE(offset(withLength, withLength.query) == offset(withoutLength, withoutLength.query));
}

void normalize(int mode, uint32_t flags, const std::vector<char>& url,
               const std::vector<char>& link) {
  ZIRK_NORMALIZED_URL_INFO base;
  const int result = zirk_normalizeURL(mode, url.data(), url.size(), flags, &base);
  if (mode == ZIRK_MODE_COMPACT)
    checkCompactUrlNeedsNoLength(flags, url, result, base);
  if (result != ZIRK_OK)
    return;
  checkParts(base);
  if (zirk_normalizeRelativePathURL(&base, link.data(), link.size(), &base) == ZIRK_OK)
    checkParts(base);
}

void checkCanonicalAddressIsStable(const std::vector<char>& text) {
  char once[ZIRK_IP_TEXT_SIZE];
  char twice[ZIRK_IP_TEXT_SIZE];
  const int length = zirk_normalizeIPStr(text.data(), text.size(), once, sizeof once);
  if (length == 0)
    return;
  REQUIRE(zirk_normalizeIPStr(once, length, twice, sizeof twice) == length);
  REQUIRE(std::strcmp(once, twice) == 0);
  REQUIRE(zirk_isPrivateIP(once, length) == zirk_isPrivateIP(text.data(), text.size()));
}

void checkPunycodeRoundTrip(const std::vector<char>& text) {
  uint32_t points[64];
  uint32_t count = std::size(points);
  zirk_decodePunyCode(text.data(), text.size(), points, &count, 1);

  count = std::size(points);
  if (UTF8toUnicodePoint(text.data(), text.size(), points, &count) != ZIRK_CONVERTED ||
      std::all_of(points, points + count, [](uint32_t point) { return point < 0x80; }))
    return;
  char label[64];
  uint32_t length = sizeof label;
  if (zirk_encodePunyCode(points, count, label, &length, 1) != ZIRK_CONVERTED)
    return;

  uint32_t decoded[64];
  uint32_t decodedCount = std::size(decoded);
  REQUIRE(zirk_decodePunyCode(label, length, decoded, &decodedCount, 1) == ZIRK_CONVERTED);
  REQUIRE(std::equal(points, points + count, decoded, decoded + decodedCount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const int mode = input.take<uint8_t>() % 2;
  const uint32_t flags = input.take<uint16_t>();
  const std::vector<char> url = fuzz::isolated(input.takeUntil("\n"));
  const std::vector<char> text = fuzz::isolated(input.rest());

  normalize(mode, flags, url, text);
  checkCanonicalAddressIsStable(text);
  checkPunycodeRoundTrip(text);
  return 0;
}
