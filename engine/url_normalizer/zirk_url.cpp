#include "zirk_url.h"

#include <charconv>
#include <cstring>

#include "url_host.h"
#include "url_path.h"

namespace zirk {
namespace {

using UrlInfo = ZIRK_NORMALIZED_URL_INFO;

constexpr size_t kMaxTextLength = sizeof(UrlInfo::text) - 1;
constexpr size_t kMaxRelativeLength = kMaxPathLength - 1;
constexpr uint32_t kDefaultPort = 80;

struct Scheme {
  std::string_view prefix;
  uint32_t port;
};
constexpr Scheme kSchemes[] = {
    {"http://", 80}, {"https://", 443}, {"ftp://", 21}, {"ftps://", 990}};

void clear(UrlInfo& url) {
  url.text[0] = '\0';
  url.host = url.port = url.path = url.query = nullptr;
  url.totalLength = url.hostLength = url.portLength = url.pathLength = url.queryLength = 0;
}

// Moves the parts of a URL, in order, from the input to the end of the record's text.
class UrlWriter {
 public:
  UrlWriter(std::string_view input, uint32_t flags, UrlInfo& url)
      : m_rest(input), m_flags(flags), m_url(url) {}

  int writeFullUrl() {
    uint32_t port = skipScheme();
    const uint32_t queryStop = m_flags & ZIRK_FLAG_QUESTION_MARK_IN_HOST ? 0 : kQuestionMark;
    if (const int rc = writeHost(m_rest, kNul | kColon | kSlash | queryStop); rc != ZIRK_OK)
      return rc;

    if (const int rc = readPort(port); rc != ZIRK_OK)
      return rc;
    if (m_rest.empty())
      m_rest = "/";
    if (!isIn(m_rest[0], kSlash | kPercent | queryStop))
      return ZIRK_E_MALFORMED_URL;
    writePort(port);

    if (m_flags & ZIRK_FLAG_VERBATIM_PATH)
      return writeVerbatimPath();
    if (const int rc = writePath(m_rest); rc != ZIRK_OK)
      return rc;
    if (port == 0 && m_url.pathLength > 1)
      return ZIRK_E_PATH_ON_PORT_ZERO;
    return writeQuery();
  }

  // The limits of the host and the path count what they write, whether or not the caller gave the
  // length: "www.", escapes, punycode and dot segments write less than they read, so a cut in the
  // input would refuse a part that fits.
  int writeCompactUrl() {
    if (const int rc = writeHost(m_rest, kNul | kColon | kSlash); rc != ZIRK_OK)
      return rc;

    const size_t slash = m_rest.find('/', 1);
    if (slash == m_rest.npos)
      return ZIRK_E_MALFORMED_URL;
    const std::string_view digits = m_rest.substr(1, slash - 1);
    const Number port = digits == "-" ? Number{kDefaultPort, 1} : leadingNumberOfAnyBase(digits);
    if (digits.empty() || port.length != digits.size() || !isPort(port.value, m_flags))
      return ZIRK_E_MALFORMED_URL;
    writePort(port.value);

    m_rest.remove_prefix(slash + 1);
    if (m_rest.empty() || !isIn(m_rest[0], kSlash | kPercent))
      return ZIRK_E_MALFORMED_URL;
    if (const int rc = writePath(m_rest); rc != ZIRK_OK)
      return rc;
    return writeQuery();
  }

  // The input is a path and query; host and port are the first `originLength` bytes of `base`.
  int writeRelativeUrl(const UrlInfo& base, size_t originLength) {
    std::memmove(m_url.text, base.text, originLength);
    m_url.host = m_url.text;
    m_url.hostLength = base.hostLength;
    m_url.port = m_url.text + (base.port - base.text);
    m_url.portLength = base.portLength;
    m_url.totalLength = originLength;
    if (const int rc = writePath(m_rest); rc != ZIRK_OK)
      return rc;
    return writeQuery();
  }

 private:
  char* end() const { return m_url.text + m_url.totalLength; }
  size_t room() const { return kMaxTextLength - m_url.totalLength; }

  // Makes a part of the `written` characters at the end of the text.
  void addPart(const char*& part, uint32_t& length, size_t written) {
    part = end();
    length = written;
    m_url.totalLength += written;
  }

  int addStep(const char*& part, uint32_t& length, StepOutcome step) {
    m_rest.remove_prefix(step.read);
    addPart(part, length, step.written);
    return step.result;
  }

  int addCopy(const char*& part, uint32_t& length, std::string_view text) {
    if (text.size() > room())
      return ZIRK_E_TOO_LONG;
    return addStep(part, length, {ZIRK_OK, text.size(), text.copy(end(), text.size())});
  }

  // Any character of the prefix but the first may be escaped.
  bool skipSchemePrefix(std::string_view prefix) {
    std::string_view rest = m_rest;
    for (size_t i = 0; i < prefix.size(); ++i) {
      const int escaped = i == 0 ? -1 : leadingEscape(rest);
      if (rest.empty() || ascii::toLower(escaped < 0 ? rest[0] : escaped) != prefix[i])
        return false;
      rest.remove_prefix(escaped < 0 ? 1 : kEscapeLength);
    }
    m_rest = rest;
    return true;
  }

  // Returns the port that the scheme, or the lack of one, implies.
  uint32_t skipScheme() {
    for (const Scheme& scheme : kSchemes) {
      if (skipSchemePrefix(scheme.prefix))
        return scheme.port;
    }
    return kDefaultPort;
  }

  // Leaves `port` alone when the URL names none.
  int readPort(uint32_t& port) {
    if (m_rest.starts_with(':'))
      m_rest.remove_prefix(1);
    else if (leadingEscape(m_rest) == ':')
      m_rest.remove_prefix(kEscapeLength);
    else
      return ZIRK_OK;

    if (m_rest.empty())
      return ZIRK_E_MALFORMED_URL;
    const Number number = leadingNumber(m_rest, 10);
    if (number.length == 0)
      return ZIRK_E_INVALID_VALUE;
    m_rest.remove_prefix(number.length);
    port = number.value;
    return isPort(port, m_flags) ? ZIRK_OK : ZIRK_E_MALFORMED_URL;
  }

  int writeHost(std::string_view input, uint32_t stops) {
    return addStep(m_url.host, m_url.hostLength, normalizeHost(input, stops, m_flags, end()));
  }

  void writePort(uint32_t port) {
    m_url.text[m_url.totalLength++] = ':';
    addPart(m_url.port, m_url.portLength, std::to_chars(end(), end() + room(), port).ptr - end());
  }

  int writePath(std::string_view input) {
    return addStep(m_url.path, m_url.pathLength, normalizePath(input, m_flags, end(), room()));
  }

  int writeVerbatimPath() {
    if (const int rc = addCopy(m_url.path, m_url.pathLength, m_rest); rc != ZIRK_OK)
      return rc;
    return writeQuery();
  }

  int writeQuery() {
    return addCopy(m_url.query, m_url.queryLength, m_rest.substr(0, m_rest.find('#')));
  }

  std::string_view m_rest;
  const uint32_t m_flags;
  UrlInfo& m_url;
};

int finish(UrlInfo& url, int result) {
  if (result == ZIRK_OK)
    url.text[url.totalLength] = '\0';
  else
    clear(url);
  return result;
}

bool beginsWithScheme(std::string_view text) {
  return std::any_of(std::begin(kSchemes), std::end(kSchemes), [text](const Scheme& scheme) {
    return ascii::startsWithIgnoreCase(text, scheme.prefix);
  });
}

int resolve(const UrlInfo& base, std::string_view link, UrlInfo& url) {
  if (base.text[0] == '\0' && base.totalLength == 0)
    return ZIRK_E_MALFORMED_URL;
  const size_t originLength = base.path - base.text;
  if (originLength > kMaxTextLength)
    return ZIRK_E_TOO_LONG;

  const int first = link[0] == '%' ? leadingEscape(link) : static_cast<unsigned char>(link[0]);
  if (first < 0)
    return ZIRK_E_MALFORMED_URL;
  const std::string_view basePath(base.path, first == '/' ? 0 : base.pathLength);
  const std::string_view folder = basePath.substr(0, basePath.rfind('/') + 1);
  if (folder.size() + link.size() > kMaxRelativeLength)
    return ZIRK_E_TOO_LONG;

  char joined[kMaxRelativeLength];
  size_t length = folder.copy(joined, folder.size());
  length += link.copy(joined + length, link.size());
  return UrlWriter({joined, length}, 0, url).writeRelativeUrl(base, originLength);
}

}  // namespace
}  // namespace zirk

int zirk_normalizeURL(int mode, const char* url, uint32_t length, uint32_t flags,
                      ZIRK_NORMALIZED_URL_INFO* out) {
  if (!url || !out)
    return ZIRK_E_INVALID_PARAM;
  zirk::clear(*out);
  if (mode != ZIRK_MODE_FULL && mode != ZIRK_MODE_COMPACT)
    return ZIRK_E_INVALID_PARAM;
  if ((flags & ZIRK_FLAG_SKIP_USER_MARKS) && (flags & ZIRK_FLAG_NO_USER))
    return ZIRK_E_INVALID_VALUE;

  if (mode == ZIRK_MODE_FULL)
    return zirk::finish(*out, zirk::UrlWriter({url, length}, flags, *out).writeFullUrl());
  const std::string_view input = length != 0 ? std::string_view(url, length) : url;
  return zirk::finish(*out, zirk::UrlWriter(input, flags, *out).writeCompactUrl());
}

int zirk_normalizeRelativePathURL(const ZIRK_NORMALIZED_URL_INFO* base, const char* text,
                                  int length, ZIRK_NORMALIZED_URL_INFO* out) {
  if (!text || length <= 0 || text[0] == '\0')
    return ZIRK_E_MALFORMED_URL;
  if (!base || !out)
    return ZIRK_E_INVALID_VALUE;

  const std::string_view link(text, length);
  if (zirk::beginsWithScheme(link))
    return zirk_normalizeURL(ZIRK_MODE_FULL, text, length, 0, out);
  return zirk::finish(*out, zirk::resolve(*base, link, *out));
}
