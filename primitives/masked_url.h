// A URL as a log record quotes it: as it was given, but for the password of its user information,
// which a log must not keep.
#pragma once

#include <cstddef>
#include <string_view>

namespace primitives {

// The user information is what comes before the last "@" of the authority, which begins after a
// scheme and its slashes, or at the start when there is no scheme, and ends at "/", "?" or "#".
// "***" stands for its password, what follows its first ":". A user name alone is no secret, and
// an empty password shows nothing.
class MaskedUrl {
 public:
  // As much of a URL as a log record holds.
  static constexpr size_t kMaxSize = 8191;

  explicit MaskedUrl(std::string_view url);
  MaskedUrl(const MaskedUrl&) = delete;
  MaskedUrl& operator=(const MaskedUrl&) = delete;

  const char* c_str() const { return m_text; }

 private:
  char m_text[kMaxSize + 1];
};

}  // namespace primitives

// A URL as the two arguments of "%.*s", masked. The negative precision prints the copy up to its
// NUL, and the temporary lives until the record is written. The logs evaluate a record's arguments
// only when they write it, so a URL is copied only then.
#define MASKED_URL(url) -1, primitives::MaskedUrl(url).c_str()
