#include "masked_url.h"

#include <algorithm>

#include "ascii.h"

namespace primitives {
namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kAuthorityEnds = "/?#";
constexpr std::string_view kSchemeEnds = ":/\\?#";

// One character of a URL as a lenient reader takes it: a byte, or the byte that an escape stands
// for, where a "%" that an escape gave may begin another.
struct Unit {
  size_t begin;
  size_t end;
  unsigned char value;
};

// Browsers drop every tab and line break of a URL before they read it: "%3\tA" is a ":" to them.
size_t skipBreaks(std::string_view url, size_t at) {
  while (at < url.size() && (url[at] == '\t' || url[at] == '\n' || url[at] == '\r'))
    ++at;
  return at;
}

// The hexadecimal digit at `at`, past any breaks, as it stands or, if `mayBeEscaped`, escaped, as a
// reader that decodes twice takes "%%33a" or "%25%33%61" for a ":".
struct Digit {
  int value;
  size_t end;
};

Digit digitAt(std::string_view url, size_t at, bool mayBeEscaped) {
  at = skipBreaks(url, at);
  if (at >= url.size())
    return {-1, at};
  if (const int value = ascii::hexValue(url[at]); value >= 0 || url[at] != '%' || !mayBeEscaped)
    return {value, at + 1};
  const Digit high = digitAt(url, at + 1, false);
  const Digit low = digitAt(url, high.end, false);
  if (high.value < 0 || low.value < 0)
    return {-1, at};
  return {ascii::hexValue(static_cast<char>(high.value * 16 + low.value)), low.end};
}

Unit unitAt(std::string_view url, size_t at) {
  Unit unit = {at, at + 1, static_cast<unsigned char>(url[at])};
  while (unit.value == '%') {
    const Digit high = digitAt(url, unit.end, true);
    const Digit low = digitAt(url, high.end, true);
    if (high.value < 0 || low.value < 0)
      break;
    unit.value = static_cast<unsigned char>(high.value * 16 + low.value);
    unit.end = low.end;
  }
  return unit;
}

// Blanks and control characters, which readers drop or which hide in a log.
constexpr bool isBlank(unsigned char c) {
  return c <= ' ' || c == 0x7F;
}

constexpr bool isSlash(unsigned char c) {
  return c == '/' || c == '\\';
}

struct Range {
  size_t begin = 0;
  size_t end = 0;
};

// What follows the start of the text, a colon, an "@" or a slash: slashes and blanks, and after a
// colon more colons before the first slash. A URL may begin where it ends, but after a lone slash
// ("a/b" holds none at "b"), and at each of its colons.
struct Separator {
  bool isOpen = false;
  bool isTextStart = false;
  bool takesColons = false;
  bool beginsUrl = false;
  // Follows the text's first colon, with no "/", "\", "?" or "#" before it, and a scheme.
  bool followsFirstScheme = false;
  int slashes = 0;

  bool takes(unsigned char c) const {
    return isSlash(c) || isBlank(c) || (c == ':' && takesColons && slashes == 0);
  }

  bool beginsUrlAtItsEnd() const { return beginsUrl || slashes >= 2; }
};

// Whether what the text holds before its first colon may be a scheme: a letter, then letters,
// digits, "+", "-" and ".", none of them escaped.
struct SchemeShape {
  bool isEmpty = true;
  bool isValid = true;

  void read(unsigned char c) {
    const bool isInner = ascii::isDigit(c) || c == '+' || c == '-' || c == '.';
    isValid = isValid && (ascii::isAlpha(c) || (!isEmpty && isInner));
    isEmpty = false;
  }

  bool isScheme() const { return isValid && !isEmpty; }
};

// The authority read from a place where a URL may begin, up to the next "/", "?" or "#" as written:
// the end of its first colon, and the beginning of its last "@" after that.
struct Authority {
  static constexpr size_t npos = std::string_view::npos;

  size_t begin = npos;
  bool isFromStart = false;
  size_t colonEnd = npos;
  size_t lastAt = npos;

  bool isOpen() const { return begin != npos; }

  void read(const Unit& unit) {
    if (!isOpen())
      return;
    if (unit.value == ':' && colonEnd == npos)
      colonEnd = unit.end;
    else if (unit.value == '@' && colonEnd != npos)
      lastAt = unit.begin;
  }

  // Between the colon and the "@", if both came.
  Range password() const { return lastAt == npos ? Range{} : Range{colonEnd, lastAt}; }
};

// Calls `hide` with each range that may be a password, in order, in one pass over the URL.
//
// Every authority that begins in a stretch between two ends as written runs to the second of them,
// so the first to begin hides all that the later ones would: its first colon comes no later, and
// its last "@" is theirs. So one authority is open at a time, the first of its stretch, and its
// password is known at the stretch's end.
template <typename Hide>
void forEachPassword(std::string_view url, MaskedUrl::Extent extent, Hide hide) {
  Separator separator = {.isOpen = true, .isTextStart = true, .beginsUrl = true};
  Authority authority;
  // While the authority of the text's start is open, the next to begin in its stretch, which takes
  // its place if the start turns out to be a scheme, as in "http::\\pw@h".
  Authority next;
  bool hasSchemeEnd = false;
  SchemeShape scheme;
  const auto beginAt = [&](size_t begin, bool isFromStart) {
    if (!authority.isOpen())
      authority = {begin, isFromStart};
    else if (authority.isFromStart && !next.isOpen())
      next = {begin, false};
  };
  const auto close = [&] {
    if (const Range password = authority.password(); password.begin != password.end)
      hide(password);
    authority = {};
    next = {};
  };

  for (size_t at = 0; at < url.size();) {
    const Unit unit = unitAt(url, at);
    at = unit.end;
    const bool isSchemeEnd = kSchemeEnds.find(static_cast<char>(unit.value)) != kSchemeEnds.npos;
    // Before a scheme, browsers drop the blanks and control characters written as they are.
    const bool isWritten = unit.end == unit.begin + 1;
    const bool isLeading =
        separator.isOpen && separator.isTextStart && isWritten && unit.value <= ' ';
    if (!hasSchemeEnd && !isSchemeEnd && !isLeading)
      scheme.read(isWritten ? unit.value : '%');
    if (separator.isOpen && separator.takes(unit.value)) {
      separator.slashes += isSlash(unit.value) ? 1 : 0;
      // One may begin at a colon after another, as in "x/http::pw@h".
      if (unit.value == ':')
        beginAt(unit.begin, false);
    } else if (separator.isOpen) {
      separator.isOpen = false;
      // A scheme at the start with two slashes after it is none of the user information: the
      // password of "http:\\alice:pw@h" is "pw", not "\\alice:pw".
      if (separator.followsFirstScheme && separator.slashes >= 2 && authority.isFromStart) {
        authority = next.isOpen() ? next : Authority{unit.begin, false};
        next = {};
      } else if (separator.beginsUrlAtItsEnd()) {
        beginAt(unit.begin, separator.isTextStart);
      }
    }
    authority.read(unit);
    next.read(unit);
    if (kAuthorityEnds.find(url[unit.begin]) != kAuthorityEnds.npos)
      close();
    if (!separator.isOpen) {
      if (unit.value == ':')
        separator = {.isOpen = true,
                     .takesColons = true,
                     .beginsUrl = true,
                     .followsFirstScheme = !hasSchemeEnd && scheme.isScheme()};
      else if (isSlash(unit.value))
        separator = {.isOpen = true, .slashes = 1};
      else if (unit.value == '@')
        separator = {.isOpen = true, .beginsUrl = true};
    }
    hasSchemeEnd = hasSchemeEnd || isSchemeEnd;
  }
  // In a copy cut short, an authority that runs to its end may have its "@" past the cut, after
  // anything from its first ":" on.
  if (extent == MaskedUrl::kMayBeCut && authority.colonEnd != authority.npos)
    authority.lastAt = url.size();
  close();
}

// Writes what fits of a text, escaping its control characters, with "***" for each hidden range.
// An escape or the mask is written whole or not at all, and nothing after one that does not fit.
class QuoteWriter {
 public:
  QuoteWriter(char (&text)[MaskedUrl::kMaxSize + 1], std::string_view source)
      : m_source(source), m_end(text), m_last(text + MaskedUrl::kMaxSize) {}
  QuoteWriter(const QuoteWriter&) = delete;
  QuoteWriter& operator=(const QuoteWriter&) = delete;

  // The ranges come in order, and apart.
  void hide(Range range) {
    writeEscaped(m_source.substr(m_at, range.begin - m_at));
    put(kMask);
    m_at = range.end;
  }

  void finish() {
    writeEscaped(m_source.substr(m_at));
    *m_end = '\0';
  }

 private:
  void writeEscaped(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      const char escape[] = {'%', kDigits[byte / 16], kDigits[byte % 16]};
      put(byte < ' ' || byte == 0x7F ? std::string_view(escape, sizeof escape)
                                     : std::string_view(&c, 1));
    }
  }

  void put(std::string_view piece) {
    if (piece.size() > static_cast<size_t>(m_last - m_end))
      m_last = m_end;
    else
      m_end = std::copy(piece.begin(), piece.end(), m_end);
  }

  const std::string_view m_source;
  size_t m_at = 0;
  char* m_end;
  // Where the text must end; where it ends, once a piece did not fit.
  char* m_last;
};

}  // namespace

MaskedUrl::MaskedUrl(std::string_view url, Extent extent) {
  QuoteWriter writer(m_text, url);
  forEachPassword(url, extent, [&](Range password) { writer.hide(password); });
  writer.finish();
}

bool MaskedUrl::hidesPartOf(std::string_view url) {
  bool hides = false;
  forEachPassword(url, kWhole, [&](Range) { hides = true; });
  return hides;
}

MaskedPart::MaskedPart(std::string_view part, std::string_view url) {
  QuoteWriter(m_text, MaskedUrl::hidesPartOf(url) ? kMask : part).finish();
}

}  // namespace primitives
