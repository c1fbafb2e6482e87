#include "masked_url.h"

namespace primitives {
namespace {

constexpr std::string_view kSlashes = "/\\";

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

MaskedUrl maskPassword(std::string_view url) {
  const std::string_view password = passwordOf(url);
  if (password.empty())
    return {url, "", {}};
  const size_t offset = password.data() - url.data();
  return {url.substr(0, offset), "***", url.substr(offset + password.size())};
}

}  // namespace primitives
