// A URL as a log record quotes it: as it was given, but for the password of its user information,
// which a log must not keep.
#pragma once

#include <string_view>

namespace primitives {

// The URL around its password, which "***" stands in for. A URL without a password, or with an
// empty one, is all in `before`; a user name alone is no secret and stays.
struct MaskedUrl {
  std::string_view before;
  const char* mask;  // "***" or "".
  std::string_view after;
};

// The user information is what comes before the last "@" of the authority, which begins after a
// scheme and its slashes, or at the start when there is no scheme, and ends at "/", "?" or "#".
// Its password follows its first ":".
[[gnu::cold]] MaskedUrl maskPassword(std::string_view url);

}  // namespace primitives

// A URL as the five arguments of "%.*s%s%.*s", with its password masked. The logs evaluate the
// arguments of a record only when they write it, so a URL costs nothing until then.
#define MASKED_URL(url)                                                                \
  static_cast<int>(primitives::maskPassword(url).before.size()),                       \
      primitives::maskPassword(url).before.data(), primitives::maskPassword(url).mask, \
      static_cast<int>(primitives::maskPassword(url).after.size()),                    \
      primitives::maskPassword(url).after.data()
