#include "url_host.h"

#include "zirk_ip.h"
#include "zirk_punycode.h"
#include "zirk_utf8.h"

namespace zirk {
namespace {

constexpr size_t kMaxLabelLength = 63;
constexpr size_t kMaxEscapedPortDigits = 6;

constexpr std::string_view kGenericTopLevelNames[] = {
    "biz", "cat",  "com",  "cym",  "edu",  "gov",  "geo",  "int",  "mil",  "net",    "org",   "pro",
    "tel", "aero", "asia", "coop", "info", "jobs", "mobi", "name", "post", "museum", "travel"};

bool isGenericTopLevelName(std::string_view host) {
  return std::count(std::begin(kGenericTopLevelNames), std::end(kGenericTopLevelNames), host) != 0;
}

// Copies a host name label by label: lower-cased, without "www.", and in punycode on request.
class NameCopier {
 public:
  NameCopier(std::string_view input, uint32_t stops, uint32_t flags, char* out)
      : m_input(input),
        m_stops(stops),
        m_flags(flags),
        m_out(out),
        m_isPastUser(flags & ZIRK_FLAG_NO_USER) {}

  StepOutcome run() {
    if (!(m_flags & ZIRK_FLAG_KEEP_WWW))
      skipWww();
    startLabel();
    while (!endsAt(m_read)) {
      if (const int rc = copyNext(); rc != ZIRK_OK)
        return {rc};
    }
    return {ZIRK_OK, m_read, m_written};
  }

 private:
  int escapeAt(size_t at) const {
    return m_flags & ZIRK_FLAG_ESCAPES_IN_HOST ? leadingEscape(m_input.substr(at)) : -1;
  }

  bool endsAt(size_t at) const {
    if (at == m_input.size() || isIn(m_input[at], m_stops))
      return true;
    const int escaped = escapeAt(at);
    return escaped == '/' || (escaped == ':' && isWholePortAt(at + kEscapeLength));
  }

  bool isWholePortAt(size_t at) const {
    const Number port = leadingNumber(m_input.substr(at, kMaxEscapedPortDigits), 10);
    const size_t end = at + port.length;
    return port.length != 0 && isPort(port.value, m_flags) &&
           (end == m_input.size() || m_input[end] == '/' || escapeAt(end) == '/');
  }

  // How many input characters spell a dot here; 0 when none do.
  size_t dotLengthAt(size_t at) const {
    if (m_input[at] == '.')
      return 1;
    return escapeAt(at) == '.' ? kEscapeLength : 0;
  }

  void skipWww() {
    constexpr std::string_view kWww = "www";
    if (m_input.size() <= kWww.size() || !ascii::startsWithIgnoreCase(m_input, kWww))
      return;
    if (const size_t dotLength = dotLengthAt(kWww.size()))
      m_read = kWww.size() + dotLength;
  }

  void startLabel() {
    m_labelInput = m_read;
    m_labelOutput = m_written;
  }

  int copyNext() {
    if (m_written == kMaxHostLength)
      return ZIRK_E_TOO_LONG;
    if (const size_t dotLength = dotLengthAt(m_read)) {
      m_out[m_written++] = '.';
      m_read += dotLength;
      startLabel();
      return ZIRK_OK;
    }

    const char c = m_input[m_read++];
    if ((m_flags & ZIRK_FLAG_STRICT_HOST) && !isIn(c, kWord))
      return dropUserSyntax(c);
    if (m_written - m_labelOutput == kMaxLabelLength)
      return ZIRK_E_LABEL_TOO_LONG;
    if ((m_flags & ZIRK_FLAG_PUNYCODE) && isIn(c, kNonAscii))
      return encodeLabel();
    m_out[m_written++] = ascii::toLower(c);
    return ZIRK_OK;
  }

  int dropUserSyntax(char c) {
    if (m_isPastUser)
      return ZIRK_E_MALFORMED_URL;
    if (c == '@') {
      m_isPastUser = true;
      startLabel();
      return ZIRK_OK;
    }
    const bool isSkipped = (m_flags & ZIRK_FLAG_SKIP_USER_MARKS) && isIn(c, kUserMark);
    return isSkipped ? ZIRK_OK : ZIRK_E_MALFORMED_URL;
  }

  // Reads to the end of the current label and writes all of it afresh, in punycode.
  int encodeLabel() {
    while (!endsAt(m_read) && dotLengthAt(m_read) == 0)
      ++m_read;

    uint32_t points[kMaxLabelLength];
    uint32_t count = std::size(points);
    if (UTF8toUnicodePoint(&m_input[m_labelInput], m_read - m_labelInput, points, &count) !=
        ZIRK_CONVERTED)
      return ZIRK_E_MALFORMED_URL;
    std::transform(points, points + count, points, ascii::toLower<uint32_t>);

    uint32_t length = std::min(kMaxLabelLength, kMaxHostLength - m_labelOutput);
    if (zirk_encodePunyCode(points, count, m_out + m_labelOutput, &length, 1) != ZIRK_CONVERTED)
      return ZIRK_E_MALFORMED_URL;
    m_written = m_labelOutput + length;
    return ZIRK_OK;
  }

  const std::string_view m_input;
  const uint32_t m_stops;
  const uint32_t m_flags;
  char* const m_out;
  bool m_isPastUser;
  size_t m_read = 0;
  size_t m_written = 0;
  size_t m_labelInput = 0;  // Where the current label begins, in the input and in the output.
  size_t m_labelOutput = 0;
};

StepOutcome normalizeIPv6Literal(std::string_view input, uint32_t flags, char* out) {
  const size_t close = input.find(']');
  uint8_t address[ZIRK_IPV6_SIZE];
  if (close == input.npos || !zirk_convertIPv6Addr(&input[1], close - 1, address, sizeof address))
    return {ZIRK_E_MALFORMED_URL};
  if (!(flags & ZIRK_FLAG_ALLOW_PRIVATE_IP) && zirk_isPrivateIPv6(address, sizeof address))
    return {ZIRK_E_PRIVATE_IP};

  size_t written = 0;
  out[written++] = '[';
  written += zirk_convertIPv6Str(address, sizeof address, out + written, ZIRK_IP_TEXT_SIZE);
  out[written++] = ']';
  return {ZIRK_OK, close + 1, written};
}

}  // namespace

StepOutcome normalizeHost(std::string_view input, uint32_t stops, uint32_t flags, char* out) {
  if (input.starts_with('['))
    return normalizeIPv6Literal(input, flags, out);

  const StepOutcome name = NameCopier(input, stops, flags, out).run();
  if (name.result != ZIRK_OK)
    return name;

  std::string_view host(out, name.written);
  if (host.size() > 1 && host.back() == '.')
    host.remove_suffix(1);
  if (host.empty())
    return {ZIRK_E_MALFORMED_URL};
  if (!(flags & ZIRK_FLAG_ALLOW_OUTER_DOTS) && (host.front() == '.' || host.back() == '.'))
    return {ZIRK_E_MALFORMED_URL};

  uint8_t address[ZIRK_IPV4_SIZE];
  if (zirk_convertIPv4Addr(host.data(), host.size(), address, sizeof address)) {
    if (!(flags & ZIRK_FLAG_ALLOW_PRIVATE_IP) && zirk_isPrivateIPv4(address, sizeof address))
      return {ZIRK_E_PRIVATE_IP};
    const size_t written = zirk_convertIPv4Str(address, sizeof address, out, ZIRK_IP_TEXT_SIZE);
    return {ZIRK_OK, name.read, written};
  }

  if ((flags & ZIRK_FLAG_CHECK_TOP_LEVEL) && host.find('.') == host.npos &&
      !isGenericTopLevelName(host))
    return {ZIRK_E_UNKNOWN_TOP_LEVEL};
  return {ZIRK_OK, name.read, host.size()};
}

}  // namespace zirk
