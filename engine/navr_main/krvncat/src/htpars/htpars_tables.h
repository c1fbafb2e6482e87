// The named characters and the tags that the HTML scanner knows.
#pragma once

#include <cstddef>

namespace htpars {

struct NamedChar {
  const char* name;
  int code;
};

// Hosts can read the table, so its numbers stay, also those that have no effect on a scan.
enum class TagAction : int {
  kNone = 0,
  kAnchor = 1,
  kScript = 2,
  kStyle = 3,
  kMeta = 5,
  kBody = 6,
  kFont = 7,
  kTable = 9,
  kBase = 12,
  kHead = 13,
  kSelect = 14,
  kFrame = 15,
  kOriginalUrl = 16,
  kLink = 17,
  kObject = 18,
  kApplet = 19,
  kIframe = 20,
  kWml = 21,
};

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): hosts see this layout too.
struct HtmlTag {
  TagAction action;
  const char* name;
  int breaksWord;
};

inline constexpr size_t kNamedCharCount = 166;
inline constexpr size_t kHtmlTagCount = 93;

// Both take a name in lower case, and give null for one that is unknown. Of two names that differ
// only in case, the one that the bisection meets is found: "yuml" gives the code of "Yuml".
const NamedChar* findNamedChar(const char* name);
const HtmlTag* findTag(const char* name);

}  // namespace htpars

extern "C" {

// Both are sorted by name, ignoring case.
extern const htpars::NamedChar aNamedChars[htpars::kNamedCharCount];
extern const htpars::HtmlTag aHtmlTagMap[htpars::kHtmlTagCount];

}  // extern "C"
