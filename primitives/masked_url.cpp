#include "masked_url.h"

#include <algorithm>

namespace primitives {
namespace {

constexpr std::string_view kSlashes = "/\\";
constexpr std::string_view kMask = "***";

// A scheme is a word that ":" and a slash end. Without one, "alice:pw@host" is read from its
// start, so that its password is found all the same.
size_t authorityStart(std::string_view url) {
  const size_t colon = url.find_first_of(":/?#@");
  const bool hasScheme = colon != 0 && colon != url.npos && url[colon] == ':' &&
                         url.substr(colon + 1, 1).find_first_of(kSlashes) == 0;
  return url.find_first_not_of(kSlashes, hasScheme ? colon + 1 : 0);
}

std::string_view passwordOf(std::string_view url) {
  const size_t start = authorityStart(url);
  if (start == url.npos)
    return {};
  const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
  const size_t at = authority.rfind('@');
  if (at == authority.npos)
    return {};
  const std::string_view userInfo = authority.substr(0, at);
  const size_t colon = userInfo.find(':');
  return colon == userInfo.npos ? std::string_view() : userInfo.substr(colon + 1);
}

}  // namespace

MaskedUrl::MaskedUrl(std::string_view url) {
  const std::string_view password = passwordOf(url);
  const size_t offset = password.empty() ? url.size() : password.data() - url.data();
  char* end = m_text;
  const auto append = [&](std::string_view piece) {
    end = std::copy_n(piece.data(), std::min<size_t>(piece.size(), m_text + kMaxSize - end), end);
  };
  append(url.substr(0, offset));
  if (!password.empty()) {
    append(kMask);
    append(url.substr(offset + password.size()));
  }
  *end = '\0';
}

}  // namespace primitives
