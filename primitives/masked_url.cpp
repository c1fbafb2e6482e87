#include "masked_url.h"

#include <algorithm>
#include <array>

#include "ascii.h"

namespace primitives {
namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kAuthorityEnds = "/?#";

// One character of a URL as a lenient reader takes it: a byte, or the byte that an escape stands
// for, where a "%" that an escape gave may begin another.
struct Unit {
  size_t begin;
  size_t end;
  unsigned char value;
};

// The hexadecimal digit at `at`, as it stands or escaped, as a reader that decodes twice takes
// "%%33a" or "%25%33%61" for a ":".
struct Digit {
  int value;
  size_t end;
};

Digit digitAt(std::string_view url, size_t at) {
  if (at >= url.size())
    return {-1, at};
  if (const int value = ascii::hexValue(url[at]); value >= 0 || url[at] != '%')
    return {value, at + 1};
  if (at + 3 > url.size())
    return {-1, at};
  const int high = ascii::hexValue(url[at + 1]);
  const int low = ascii::hexValue(url[at + 2]);
  if (high < 0 || low < 0)
    return {-1, at};
  return {ascii::hexValue(static_cast<char>(high * 16 + low)), at + 3};
}

Unit unitAt(std::string_view url, size_t at) {
  Unit unit = {at, at + 1, static_cast<unsigned char>(url[at])};
  while (unit.value == '%') {
    const Digit high = digitAt(url, unit.end);
    const Digit low = digitAt(url, high.end);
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

  bool isEmpty() const { return begin == end; }
};

// The separator that begins at `at`: colons unless `takesColons` is false or a slash came, and
// slashes, with blanks anywhere. Gives where it ends and how many slashes it has.
struct Separator {
  size_t end;
  int slashes;
};

Separator separatorAt(std::string_view url, size_t at, bool takesColons) {
  Separator separator = {at, 0};
  while (separator.end < url.size()) {
    const Unit unit = unitAt(url, separator.end);
    if (isSlash(unit.value))
      ++separator.slashes;
    else if (!isBlank(unit.value) && (unit.value != ':' || !takesColons || separator.slashes != 0))
      break;
    separator.end = unit.end;
  }
  return separator;
}

// The password of the authority that begins at `start`, and where its last "@" ends, if it has one.
// In a copy cut short, an authority that runs to its end may have its "@" past the cut, after
// anything from its first ":" on.
struct Authority {
  Range password;
  size_t atEnd = std::string_view::npos;
};

Authority authorityAt(std::string_view url, size_t start, MaskedUrl::Extent extent) {
  const size_t ending = url.find_first_of(kAuthorityEnds, start);
  const size_t end = std::min(ending, url.size());
  size_t colonEnd = url.npos;
  size_t lastAt = url.npos;
  size_t atEnd = url.npos;
  for (size_t at = start; at < end;) {
    const Unit unit = unitAt(url, at);
    if (unit.value == ':' && colonEnd == url.npos)
      colonEnd = unit.end;
    else if (unit.value == '@')
      lastAt = unit.begin, atEnd = unit.end;
    at = unit.end;
  }
  if (colonEnd != url.npos && ending == url.npos && extent == MaskedUrl::kMayBeCut)
    return {{colonEnd, url.size()}, atEnd};
  if (lastAt == url.npos || colonEnd == url.npos || colonEnd > lastAt)
    return {{}, atEnd};
  return {{colonEnd, lastAt}, atEnd};
}

// The first character from `start` on that may end a scheme, or the end of the URL. An "@" ends
// none: in "x@http://alice:pw@host" the authority read from the start ends before the password.
Unit schemeEndOf(std::string_view url, size_t start) {
  constexpr std::string_view kEnds = ":/\\?#";
  for (size_t at = start; at < url.size();) {
    const Unit unit = unitAt(url, at);
    if (kEnds.find(static_cast<char>(unit.value)) != kEnds.npos)
      return unit;
    at = unit.end;
  }
  return {url.size(), url.size(), 0};
}

// The passwords of a URL read from `start`: after a scheme, and from there. Gives where the last
// "@" of the authority read after the scheme, or else of the other, ends.
size_t readPasswords(std::string_view url, size_t start, MaskedUrl::Extent extent,
                     Range* passwords) {
  const Unit schemeEnd = schemeEndOf(url, start);
  int slashes = 0;
  Authority afterScheme;
  if (schemeEnd.value == ':') {
    const Separator separator = separatorAt(url, schemeEnd.end, true);
    slashes = separator.slashes;
    if (slashes != 0)
      afterScheme = authorityAt(url, separator.end, extent);
  }
  Authority fromStart;
  if (slashes <= 1)
    fromStart = authorityAt(url, separatorAt(url, start, false).end, extent);
  passwords[0] = afterScheme.password;
  passwords[1] = fromStart.password;
  return afterScheme.atEnd != url.npos ? afterScheme.atEnd : fromStart.atEnd;
}

// At most four passwords, in order: those of the URL, and those of a URL that may begin after the
// last "@" of its authority, as in "x@//alice:pw@host" or "x:y@http://alice:pw@host".
using Passwords = std::array<Range, 4>;

Passwords passwordsOf(std::string_view url, MaskedUrl::Extent extent) {
  Passwords passwords;
  if (const size_t next = readPasswords(url, 0, extent, &passwords[0]); next != url.npos)
    readPasswords(url, next, extent, &passwords[2]);
  std::sort(passwords.begin(), passwords.end(),
            [](const Range& a, const Range& b) { return a.begin < b.begin; });
  return passwords;
}

// Writes what fits of a text, escaping its control characters, with one "***" for each run of
// hidden ranges, which come in the order of their beginnings. An escape or the mask is written
// whole or not at all.
class QuoteWriter {
 public:
  explicit QuoteWriter(char (&text)[MaskedUrl::kMaxSize + 1]) : m_text(text), m_end(text) {}
  ~QuoteWriter() { *m_end = '\0'; }

  void write(std::string_view text, const Passwords& hidden) {
    size_t at = 0;
    for (const Range& range : hidden) {
      if (range.isEmpty())
        continue;
      if (range.begin < at) {
        at = std::max(at, range.end);
        continue;
      }
      if (!writeEscaped(text.substr(at, range.begin - at)) || !put(kMask))
        return;
      at = range.end;
    }
    writeEscaped(text.substr(at));
  }

 private:
  bool writeEscaped(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      const char escape[] = {'%', kDigits[byte / 16], kDigits[byte % 16]};
      if (!put(byte < ' ' || byte == 0x7F ? std::string_view(escape, sizeof escape)
                                          : std::string_view(&c, 1)))
        return false;
    }
    return true;
  }

  bool put(std::string_view piece) {
    if (piece.size() > static_cast<size_t>(m_text + MaskedUrl::kMaxSize - m_end))
      return false;
    m_end = std::copy(piece.begin(), piece.end(), m_end);
    return true;
  }

  char* const m_text;
  char* m_end;
};

}  // namespace

MaskedUrl::MaskedUrl(std::string_view url, Extent extent) {
  QuoteWriter(m_text).write(url, passwordsOf(url, extent));
}

bool MaskedUrl::hidesPartOf(std::string_view url) {
  const Passwords passwords = passwordsOf(url, kWhole);
  return std::any_of(passwords.begin(), passwords.end(),
                     [](const Range& range) { return !range.isEmpty(); });
}

MaskedPart::MaskedPart(std::string_view part, std::string_view url) {
  if (MaskedUrl::hidesPartOf(url))
    QuoteWriter(m_text).write(kMask, {});
  else
    QuoteWriter(m_text).write(part, {});
}

}  // namespace primitives
