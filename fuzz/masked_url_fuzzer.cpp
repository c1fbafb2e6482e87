// URLs as log records quote them. Input: a byte, whose low bit chooses between a URL built from
// the rest of the input and the rest taken as a URL, then 16 bits of the normaliser's flags for the
// parts; after what a built URL takes, 16 bits choose where a copy of it is cut short.
//
// A built URL spells each of its marks in any of the ways that a reader may take for it, may
// follow other URLs, paths and queries in the text, and has a password that begins and ends with a
// letter of kMarker, which nothing else in the URL holds: no masked copy of it, nor of a part that
// the normaliser makes of it, nor of a copy of it cut short anywhere, may show such a letter. No
// copy may show a control character or exceed what a record holds, and a copy that hides nothing is
// the text itself.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "masked_url.h"
#include "zirk_url.h"

// Names the URL of a finding.
#define REQUIRE_FOR(url, ...)                                        \
  do {                                                               \
    if (!(__VA_ARGS__))                                              \
      std::fprintf(stderr, "URL: \"%s\"\n", asLiteral(url).c_str()); \
    REQUIRE(__VA_ARGS__);                                            \
  } while (false)

namespace {

constexpr std::string_view kMarker = "jkqzJKQZ";
constexpr std::string_view kPlain = "abcdefghilmnoprstuvwxy0123456789-._~ABCDEFGHILMNOPRSTUVWXY";
constexpr std::string_view kBlanks[] = {" ",   "\t",  "\n",  "\r",  {"\0", 1}, "\x7f",
                                        "%09", "%20", "%0a", "%0D", "%00",     "%7f"};

// Hands out choices from the input; what it lacks chooses the first, which ends every repetition.
class Speller {
 public:
  explicit Speller(fuzz::Input& input) : m_input(input) {}

  size_t pick(size_t count) { return m_input.take<uint8_t>() % count; }

  template <size_t count>
  std::string_view pickOf(const std::string_view (&choices)[count]) {
    return choices[pick(count)];
  }

  char plain() { return kPlain[pick(kPlain.size())]; }

  char marker() { return kMarker[pick(kMarker.size())]; }

  // An escape of a character, in either case, maybe written twice, with its digits as they
  // stand or escaped ("%25%33%61" or "%%33a" for a ":"), maybe with a break in it.
  std::string escaped(char c) {
    constexpr std::string_view kDigits[] = {"0123456789abcdef", "0123456789ABCDEF"};
    const std::string_view digits = kDigits[pick(2)];
    const auto byte = static_cast<unsigned char>(c);
    const std::string escape = {'%', digits[byte / 16], digits[byte % 16]};
    switch (pick(4)) {
      case 0:
        return broken("%25" + escape.substr(1));
      case 1:
        return broken((pick(2) == 0 ? "%25" : "%") + digit(escape[1]) + digit(escape[2]));
      default:
        return broken(escape);
    }
  }

  // An escape with a tab or a line break somewhere after its "%", which a browser drops.
  std::string broken(std::string escape) {
    constexpr std::string_view kBreaks[] = {"\t", "\n", "\r"};
    if (escape.starts_with('%') && pick(4) == 0)
      escape.insert(1 + pick(escape.size() - 1), pickOf(kBreaks));
    return escape;
  }

  // A digit of an escape, as it stands or escaped once.
  std::string digit(char c) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return pick(2) == 0 ? std::string(1, c)
                        : std::string{'%', kDigits[byte / 16], kDigits[byte % 16]};
  }

  // A character, as it stands or escaped.
  std::string spell(char c) { return pick(2) == 0 ? escaped(c) : std::string(1, c); }

  // Plain characters, some of them escaped, and blanks if `mayBlank`.
  std::string word(size_t longest, bool mayBlank) {
    std::string text;
    for (size_t length = pick(longest + 1); length != 0; --length)
      text += mayBlank && pick(6) == 0 ? std::string(pickOf(kBlanks)) : spell(plain());
    return text;
  }

  std::string blanks() {
    std::string text;
    while (pick(3) == 1)
      text += pickOf(kBlanks);
    return text;
  }

  std::string slashes(size_t least, size_t most) {
    std::string text = blanks();
    for (size_t count = least + pick(most - least + 1); count != 0; --count)
      text += spell(pick(3) == 0 ? '\\' : '/') + blanks();
    return text;
  }

  // Nothing, slashes, or a scheme and its separator, maybe after a word and an "@". Inside a text,
  // where a lone slash begins no URL, at least two slashes, which also end a scheme.
  std::string start(bool isInText) {
    constexpr std::string_view kSchemes[] = {"http", "HTTPS", "ftp", "ftps", "x-y.w+v", ""};
    std::string text = blanks();
    const size_t kind = pick(3);
    if (kind == 0)
      return text + slashes(isInText ? 2 : 0, 3);
    if (pick(4) == 0)
      text += word(4, false) + spell('@');
    text += kind == 1 ? std::string(pickOf(kSchemes)) : word(8, false);
    text += blanks() + spell(':');
    while (pick(4) == 1)
      text += blanks() + spell(':');
    return text + slashes(0, 3);
  }

  // What may come before a URL in a text: other URLs, paths and queries, none with a password.
  std::string prefix() {
    constexpr std::string_view kMarks[] = {"/", "?",  "#",   "=",   "&",   ";",   "!",   ".", "@",
                                           ":", "\\", "%2f", "%3a", "%40", "%3f", "%23", " "};
    std::string text;
    for (size_t count = pick(4); count != 0; --count)
      text += (pick(2) == 0 ? start(!text.empty()) : std::string(pickOf(kMarks))) + word(6, true);
    return text;
  }

  // Between markers: anything but a "/", "?" or "#" as it stands.
  std::string password() {
    constexpr std::string_view kMarks[] = {":", "@", "\\", "%", ";", "=", " "};
    constexpr std::string_view kEnds = "/?#";
    std::string text(1, marker());
    for (size_t length = pick(13); length != 0; --length) {
      switch (pick(6)) {
        case 0:
          text += pickOf(kBlanks);
          break;
        case 1:
          text += pickOf(kMarks);
          break;
        case 2:
          text += escaped(kEnds[pick(kEnds.size())]);
          break;
        case 3:
          text += spell(marker());
          break;
        default:
          text += spell(plain());
      }
    }
    return text + marker();
  }

  std::string url() {
    constexpr std::string_view kColons[] = {":", "%3a", "%3A", "%253a", "%253A"};
    constexpr std::string_view kAts[] = {"@", "%40", "%2540"};
    constexpr std::string_view kEnds[] = {"", "/", "?", "#", "\\"};
    // Slashes that end no authority may begin the password, as in "http::\\pw@host", but where no
    // scheme ended before, they would make its colon a scheme's, as in "alice:\\pw@host".
    const bool slashesBeginPassword = pick(4) == 0;
    std::string text = prefix();
    text += start(!text.empty() || slashesBeginPassword) + word(6, true) +
            broken(std::string(pickOf(kColons)));
    if (slashesBeginPassword)
      text += spell('\\') + blanks() + escaped('/');
    text += password() + broken(std::string(pickOf(kAts))) + word(12, true);
    if (pick(2) == 0)
      text += ':' + std::to_string(pick(256));
    for (size_t count = pick(4); count != 0; --count)
      text += std::string(pickOf(kEnds)) + word(6, true) + (pick(4) == 0 ? ":@" : "");
    return text;
  }

 private:
  fuzz::Input& m_input;
};

bool showsMarker(std::string_view shown) {
  return shown.find_first_of(kMarker) != shown.npos;
}

bool showsControl(std::string_view shown) {
  return std::any_of(shown.begin(), shown.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// As a C++ literal would spell it.
std::string asLiteral(std::string_view text) {
  std::string literal;
  for (const char c : text) {
    char escape[8];
    const auto byte = static_cast<unsigned char>(c);
    std::snprintf(escape, sizeof escape, byte < 0x20 || byte >= 0x7F ? "\\x%02x\"\"" : "%c", byte);
    literal += c == '"' || c == '\\' ? std::string("\\") + c : std::string(escape);
  }
  return literal;
}

// As much as fits in `size`; an escape is written whole or not at all.
std::string escapedControls(std::string_view text, size_t size) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      escaped += c;
      continue;
    }
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", byte);
    if (escaped.size() + 3 > size)
      break;
    escaped += escape;
  }
  return escaped.substr(0, size);
}

// The parts of the normalised URL that records show.
std::vector<std::string_view> partsOf(const std::string& url, uint32_t flags,
                                      ZIRK_NORMALIZED_URL_INFO& normalized) {
  if (zirk_normalizeURL(ZIRK_MODE_FULL, url.data(), url.size(), flags, &normalized) != ZIRK_OK)
    return {};
  const std::string_view path(normalized.path, normalized.pathLength);
  return {{normalized.host, normalized.hostLength},
          path.substr(std::min(path.rfind('.'), path.size()))};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const bool isBuilt = input.take<uint8_t>() % 2 == 0;
  const uint32_t flags = input.take<uint16_t>();
  Speller speller(input);
  const std::string url = isBuilt ? speller.url() : std::string(input.rest());

  const std::string shown = primitives::MaskedUrl(url).c_str();
  REQUIRE_FOR(url, shown.size() <= primitives::MaskedUrl::kMaxSize);
  REQUIRE_FOR(url, !showsControl(shown));
  if (!primitives::MaskedUrl::hidesPartOf(url))
    REQUIRE_FOR(url, shown == escapedControls(url, primitives::MaskedUrl::kMaxSize));

  ZIRK_NORMALIZED_URL_INFO normalized;
  for (const std::string_view part : partsOf(url, flags, normalized)) {
    const std::string partShown = primitives::MaskedPart(part, url).c_str();
    REQUIRE_FOR(url, !showsControl(partShown));
    REQUIRE_FOR(url, !isBuilt || !showsMarker(partShown));
  }
  if (isBuilt) {
    REQUIRE_FOR(url, !showsMarker(shown));
    REQUIRE_FOR(url, primitives::MaskedUrl::hidesPartOf(url));
  }

  const std::string copy = url.substr(0, isBuilt ? input.take<uint16_t>() : url.size());
  const std::string copyShown =
      primitives::MaskedUrl(copy, primitives::MaskedUrl::kMayBeCut).c_str();
  REQUIRE_FOR(copy, copyShown.size() <= primitives::MaskedUrl::kMaxSize);
  REQUIRE_FOR(copy, !showsControl(copyShown));
  REQUIRE_FOR(copy, !isBuilt || !showsMarker(copyShown));
  return 0;
}
