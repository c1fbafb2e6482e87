// A URL as a log record quotes it: as it was given, but for the password of its user information,
// which a log must not keep, and with its control characters (below 0x20, and 0x7F) escaped, so
// that a record stays one line. Those beyond ASCII, such as NEL and U+2028, stay as they are.
//
// The URL is hostile and the readers of a log differ, so the password is sought as leniently as any
// of them may read the URL. A character may be spelled as an escape "%hh", or as one written twice
// or more ("%253a", "%25253a"), whose digits may be escapes as well ("%25%33%61" and "%%33a" are
// ":"), and with tabs and line breaks anywhere in it, which browsers drop ("%3\tA").
//
// A URL may begin anywhere in the text: at its start, after every colon (as after a scheme), after
// every "@", and after every two slashes ("/" or "\"), in each case past the separator that
// follows: slashes, blanks and control characters, and after a colon more colons before the first
// slash, each of which may begin one too. So a URL pasted twice ("http://http//alice:pw@host"), one
// behind another scheme, or one in a path or a query, written or escaped
// ("?next=http%3a%2f%2falice%3apw%40host"), is read as well as the first. A lone slash begins none:
// "http://host/a:b@c" has no password. From each such place the authority runs to the next "/", "?"
// or "#" as written, not escaped; its user information is what comes before its last "@", and the
// password what follows the first ":" of that. A scheme at the start (after spaces and control
// characters below them, as written: a letter, then letters, digits, "+", "-" or ".", none escaped)
// with two slashes after it is no part of the user information, as in "http:\\alice:pw@host"; with
// fewer it may be, and where the text leaves it unclear more is hidden rather than less:
// "http:alice:pw@host" shows as "http:***@host", and "al_ice:\\pw@host" as "al_ice:***@host".
//
// Not read: an escape of another form ("%u003a"), digits escaped twice ("%%%33%33a"), blanks beyond
// ASCII in a separator, a "/", "?" or "#" as written inside a password, which ends the authority,
// and user information that follows none of the places above: "?u=alice:pw@host" shows as it is.
//
// The text is read once, in time linear in its size, and nothing is allocated.
//
// "***" stands for a password. A user name alone is no secret, and an empty password shows nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace primitives {

class MaskedUrl {
 public:
  // As much of a URL as a log record holds.
  static constexpr size_t kMaxSize = 8191;

  // Whether the text is the whole URL, or a copy of it that may have been cut short, where the
  // user information may go on past the cut: "http://alice:pw" shows as "http://alice:***".
  enum Extent { kWhole, kMayBeCut };

  explicit MaskedUrl(std::string_view url, Extent extent = kWhole);
  MaskedUrl(const MaskedUrl&) = delete;
  MaskedUrl& operator=(const MaskedUrl&) = delete;

  const char* c_str() const { return m_text; }

  // Whether the masked copy hides a password of the URL.
  static bool hidesPartOf(std::string_view url);

 private:
  char m_text[kMaxSize + 1];
};

// A part that was derived from a URL, such as the host or the file name extension of its
// normalised form, as a log record quotes it: "***" when the masked URL hides something, for the
// normaliser may have taken any of it into any part (it reads "http://h:1%2fx.pw@h" as a path of
// "/x.pw@h"); otherwise the part, with its control characters escaped.
class MaskedPart {
 public:
  MaskedPart(std::string_view part, std::string_view url);
  MaskedPart(const MaskedPart&) = delete;
  MaskedPart& operator=(const MaskedPart&) = delete;

  const char* c_str() const { return m_text; }

 private:
  char m_text[MaskedUrl::kMaxSize + 1];
};

}  // namespace primitives

// A URL, or a part of one, as the two arguments of "%.*s", masked; MASKED_COPY_STRING is the one
// argument of "%s" for a copy of a URL that may have been cut short. The negative precision prints
// the copy up to its NUL, and the temporary lives until the record is written.
//
// A copy takes 8 KiB, which the function that logs must not carry in its frame while no record is
// written. So these compile only inside the quoting forms of the log macros (NAVR_LOG_QUOTING,
// CS_LOG_QUOTING_AS), which write the record from a cold function of its own that holds the
// copies, and only when the record is wanted.
#define MASKED_URL(url) \
  (static_cast<void>(quotingRecordScope), -1), primitives::MaskedUrl(url).c_str()
#define MASKED_COPY_STRING(url)           \
  (static_cast<void>(quotingRecordScope), \
   primitives::MaskedUrl(url, primitives::MaskedUrl::kMayBeCut).c_str())
#define MASKED_PART(part, url) \
  (static_cast<void>(quotingRecordScope), -1), primitives::MaskedPart(part, url).c_str()
