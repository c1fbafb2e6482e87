// The path is rewritten in one pass. A dot segment is resolved when the slash after it arrives, so
// a final ".." stays. Doubled slashes go last, so for ".." the nothing between two slashes counts
// as a segment.
#include "url_path.h"

namespace zirk {
namespace {

constexpr uint32_t kSafeInPath = kWord | kUserMark | kDot | kSlash | kColon | kQuestionMark | kAt;
constexpr size_t kUnicodeEscapeLength = 6;

bool beginsWithUnicodeEscape(std::string_view text) {
  return ascii::startsWithIgnoreCase(text, "%u") &&
         leadingNumber(text.substr(2, 4), 16).length == 4;
}

class PathCopier {
 public:
  PathCopier(std::string_view input, uint32_t flags, char* out, size_t room)
      : m_rest(input), m_flags(flags), m_out(out), m_room(room) {}

  StepOutcome run() {
    const size_t inputLength = m_rest.size();
    int rc = m_rest.starts_with('?') ? putCharacter('/') : ZIRK_OK;
    while (rc == ZIRK_OK && !isAtEnd()) {
      rc = copyNext();
      copyPlainRun();
    }
    if (rc != ZIRK_OK)
      return {rc};
    if (m_written == 0)
      return {ZIRK_E_MALFORMED_URL};

    if (m_hasDoubledSlash)
      removeDoubledSlashes();
    return {ZIRK_OK, inputLength - m_rest.size(), m_written};
  }

 private:
  bool isAtEnd() const {
    if (m_rest.empty() || isIn(m_rest[0], kNul | kQuestionMark))
      return true;
    return m_rest[0] == '#' && ((m_flags & ZIRK_FLAG_DROP_HASHBANG) || !m_rest.starts_with("#!"));
  }

  std::string_view take(size_t length) {
    const std::string_view taken(m_rest.data(), length);
    m_rest.remove_prefix(length);
    return taken;
  }

  char fold(char c) const { return m_flags & ZIRK_FLAG_KEEP_PATH_CASE ? c : ascii::toLower(c); }

  // Most of a path needs no decision under any flag, only its case folded.
  void copyPlainRun() {
    const size_t limit = std::min(m_rest.size(), m_room - m_written);
    size_t length = 0;
    for (; length < limit && isIn(m_rest[length], kSafeInPath & ~(kSlash | kQuestionMark));
         ++length)
      m_out[m_written + length] = fold(m_rest[length]);
    m_rest.remove_prefix(length);
    m_written += length;
  }

  int copyNext() {
    if (m_rest[0] == '#')
      return putText(take(2));
    if (const int byte = leadingEscape(m_rest); byte >= 0)
      return copyEscape(static_cast<char>(byte), take(kEscapeLength));
    if (beginsWithUnicodeEscape(m_rest))
      return putTextFoldingAt(1, take(kUnicodeEscapeLength));

    const char c = take(1)[0];
    if ((m_flags & ZIRK_FLAG_ESCAPE_PATH) && !isIn(c, kSafeInPath))
      return putEscaped(c);
    return putCharacter(c);
  }

  int copyEscape(char byte, std::string_view escape) {
    if (byte == '?' && !(m_flags & ZIRK_FLAG_DECODE_QUESTION_MARK))
      return putTextFoldingAt(2, escape);
    return m_flags & ZIRK_FLAG_ESCAPE_PATH ? putText(escape) : putCharacter(byte);
  }

  int putText(std::string_view text) {
    if (text.size() > m_room - m_written)
      return ZIRK_E_TOO_LONG;
    m_written += text.copy(m_out + m_written, text.size());
    return ZIRK_OK;
  }

  int putTextFoldingAt(size_t index, std::string_view text) {
    char* const start = m_out + m_written;
    const int rc = putText(text);
    if (rc == ZIRK_OK)
      start[index] = fold(text[index]);
    return rc;
  }

  int putEscaped(unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const char escape[] = {'%', fold(kDigits[byte / 16]), fold(kDigits[byte % 16])};
    return putText({escape, sizeof escape});
  }

  int putCharacter(char c) {
    if (m_written == m_room)
      return ZIRK_E_TOO_LONG;
    if (c == '/')
      endSegment();
    else if (m_written == 0)
      return ZIRK_E_MALFORMED_URL;
    m_out[m_written++] = fold(c);
    return ZIRK_OK;
  }

  // Takes back a finished "." or "..", up to and including the slash that is to be written again.
  void endSegment() {
    constexpr std::string_view kCurrent = "/.";
    constexpr std::string_view kParent = "/..";
    const std::string_view path(m_out, m_written);
    if (path.ends_with('/')) {
      m_hasDoubledSlash = true;
    } else if (path.ends_with(kCurrent)) {
      m_written -= kCurrent.size();
    } else if (path.ends_with(kParent)) {
      // With no segment to cancel the ".." stays; stored addresses rely on that.
      const size_t slash = path.substr(0, m_written - kParent.size()).rfind('/');
      if (slash != path.npos)
        m_written = slash;
    }
  }

  void removeDoubledSlashes() {
    const auto areSlashes = [](char a, char b) { return a == '/' && b == '/'; };
    m_written = std::unique(m_out, m_out + m_written, areSlashes) - m_out;
  }

  std::string_view m_rest;
  const uint32_t m_flags;
  char* const m_out;
  const size_t m_room;
  size_t m_written = 0;
  bool m_hasDoubledSlash = false;
};

}  // namespace

StepOutcome normalizePath(std::string_view input, uint32_t flags, char* out, size_t room) {
  return PathCopier(input, flags, out, std::min(room, kMaxPathLength)).run();
}

}  // namespace zirk
