// URLs, request targets and host:port texts. They are taken apart as views of the text; the
// functions that hand out C strings then write a terminator over the separator behind each view.
#include "QvSocketHelper.h"

#include <string_view>

#include "QvLog.h"
#include "ascii.h"
#include "c_text.h"
#include "number_text.h"
#include "socket_text.h"

using namespace sockwerk;
using ascii::takeUntil;
using primitives::copyText;
using primitives::orEmpty;

namespace {

const QvLogModuleInfo kModule("Sockwerk", __FILE__);

constexpr size_t kNone = std::string_view::npos;
constexpr int kUrlSize = 4096;
constexpr int kHostAndPortSize = 2048;

// Where "://" begins, when it holds the text's first slash.
size_t findSchemeEnd(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == kNone || slash == 0 || !text.substr(slash - 1).starts_with("://"))
    return kNone;
  return slash - 1;
}

unsigned short toPort(std::string_view text) {
  text = ascii::trimLeft(text, kBlanks);
  if (text.empty() || !ascii::isDigit(text.front()))
    return 0;
  return static_cast<unsigned short>(primitives::parseInt32(text).value);
}

struct UrlParts {
  explicit UrlParts(std::string_view rest) {
    if (const size_t end = findSchemeEnd(rest); end != kNone) {
      scheme = rest.substr(0, end);
      rest.remove_prefix(end + 1);
    }
    if (rest.starts_with("//"))
      rest.remove_prefix(2);

    std::string_view authority = takeUntil(rest, '/');
    path = rest;
    if (authority.find('@') != kNone) {
      password = takeUntil(authority, '@');
      user = takeUntil(password, ':');
    }
    splitHostAndPort(authority);
  }

  void splitHostAndPort(std::string_view rest) {
    if (rest.find('[') != kNone) {
      takeUntil(rest, '[');
      if (rest.find(']') == kNone)
        return;
      host = takeUntil(rest, ']');
      if (rest.find(':') != kNone)
        takeUntil(rest, ':');
      port = toPort(rest);
    } else if (QvSocketHelper::isIPv6Address(std::string(rest).c_str())) {
      host = rest;
    } else {
      host = takeUntil(rest, ':');
      port = toPort(rest);
    }
  }

  std::string_view scheme, user, password, host, path;
  unsigned short port = 0;
};

// Copies `text` into `buf`, unless it is there already, and takes it apart.
UrlParts splitInBuffer(const char* text, char* buf, int size) {
  if (size <= 0)
    return UrlParts("");
  return UrlParts(text == buf ? buf : copyText(orEmpty(text), buf, size));
}

const char* terminate(std::string_view part, char* buf) {
  if (part.empty())
    return "";

  buf[part.data() - buf + part.size()] = '\0';
  return part.data();
}

// The parts of a request target. An absent one has no data, which an empty one has.
struct RequestTarget {
  // For a target that is not a path alone.
  void parseAbsolute(std::string_view rest) {
    if (const size_t end = findSchemeEnd(rest); end != kNone && end != 0) {
      scheme = rest.substr(0, end);
      rest.remove_prefix(end + 3);
    }
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    path = rest.data() + (rest.substr(end).starts_with('/') ? end : rest.size());
    if (end > 0)
      parseAuthority(rest.substr(0, end));
  }

  // Scans from the end, since only the last '@' counts, and colons before it are a password's.
  void parseAuthority(std::string_view authority) {
    size_t hostStart = 0;
    size_t hostEnd = authority.size();
    bool inBrackets = false;
    for (size_t i = authority.size() - 1; i > 0 && hostStart == 0; --i) {
      if (authority[i] == '[' || authority[i] == ']') {
        inBrackets = !inBrackets;
      } else if (authority[i] == '@') {
        userInfo = authority.substr(0, i);
        hostStart = i + 1;
      } else if (authority[i] == ':' && !inBrackets) {
        port = authority.substr(i + 1);
        hostEnd = i;
      }
    }
    host = hostAsWritten = authority.substr(hostStart, hostEnd - hostStart);
    if (host.starts_with('[') && host.ends_with(']'))
      host = host.substr(1, host.size() - 2);
  }

  std::string_view scheme, userInfo, host, hostAsWritten, port;
  const char* path = nullptr;
};

void handOut(std::string_view part, const char*& text, unsigned& length) {
  text = part.data();
  length = part.size();
}

}  // namespace

void QvSocketHelper::splitURL(const char* url, char* buf, int size, const char*& scheme,
                              const char*& user, const char*& password, const char*& host,
                              unsigned short& port, const char*& path) {
  const UrlParts parts = splitInBuffer(url, buf, size);
  scheme = terminate(parts.scheme, buf);
  user = terminate(parts.user, buf);
  password = terminate(parts.password, buf);
  host = terminate(parts.host, buf);
  port = parts.port;
  path = terminate(parts.path, buf);
}

void QvSocketHelper::splitURL(const char* url, std::string& scheme, std::string& user,
                              std::string& password, std::string& host, unsigned short& port,
                              std::string& path) {
  char buf[kUrlSize];
  const UrlParts parts(copyText(orEmpty(url), buf, sizeof buf));
  scheme = parts.scheme;
  user = parts.user;
  password = parts.password;
  host = parts.host;
  port = parts.port;
  path = parts.path;
}

void QvSocketHelper::splitToHostNameAndPort(const char* text, char* buf, int size,
                                            const char*& host, unsigned short& port) {
  const UrlParts parts = splitInBuffer(text, buf, size);
  host = terminate(parts.host, buf);
  port = parts.port;
  if (isNumericString(host)) {
    port = toPort(host);
    host = "";
  }
}

void QvSocketHelper::splitToHostNameAndPort(const char* text, std::string& host,
                                            unsigned short& port) {
  char buf[kHostAndPortSize];
  const char* name = nullptr;
  splitToHostNameAndPort(orEmpty(text), buf, sizeof buf, name, port);
  host = name;
}

bool QvSocketHelper::parseHTTPURI(const char* uri, const char*& scheme, unsigned& schemeLen,
                                  const char*& userInfo, unsigned& userInfoLen, const char*& host,
                                  unsigned& hostLen, const char*& hostAsWritten,
                                  unsigned& hostAsWrittenLen, const char*& port, unsigned& portLen,
                                  const char*& path) {
  const std::string_view text = orEmpty(uri);
  RequestTarget target;
  if (text.starts_with("//")) {
    QV_LOG_DBG("the URI starts with double forward slash : %s. It may break RFC 3986", uri);
    target.path = uri + 1;
  } else if (text.empty() || text.starts_with('/')) {
    target.path = uri;
  } else {
    target.parseAbsolute(text);
  }

  handOut(target.scheme, scheme, schemeLen);
  handOut(target.userInfo, userInfo, userInfoLen);
  handOut(target.host, host, hostLen);
  handOut(target.hostAsWritten, hostAsWritten, hostAsWrittenLen);
  handOut(target.port, port, portLen);
  path = target.path;
  return uri != nullptr;
}

const char* QvSocketHelper::combineHostAndPort(const char* host, unsigned short port, char* buf,
                                               int size) {
  if (!host)
    return copyText("", buf, size);
  return formatAuthority(host, isIPv6Address(host), port, buf, size);
}

std::string QvSocketHelper::combineHostAndPort(const char* host, unsigned short port) {
  char buf[kHostTextSize];
  return combineHostAndPort(host, port, buf, sizeof buf);
}

const char* QvSocketHelper::combineHostAndPort2(const char* host, unsigned short port) {
  thread_local char s_buf[kHostTextSize];
  return combineHostAndPort(host, port, s_buf, sizeof s_buf);
}
