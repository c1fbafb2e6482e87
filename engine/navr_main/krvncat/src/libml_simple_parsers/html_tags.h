// The tags that the HTML parser knows, and the portions into which it sorts a page.
#pragma once

#include <iterator>
#include <string_view>

#include "ascii.h"

// A tag's number is its place here. "!" stands for comments and declarations, "=HTMLSTART" for what
// precedes the first tag, and "=IMGCID" for an image whose source is embedded.
inline constexpr const char* kTagNames[] = {
    "!",     "=HTMLSTART", "=IMGCID", "A",      "AREA",   "B",      "BODY", "BR",     "CENTER",
    "DIV",   "EM",         "FONT",    "FORM",   "H1",     "H2",     "H3",   "H4",     "HEAD",
    "HR",    "HTML",       "I",       "IMG",    "INPUT",  "LABEL",  "LI",   "LINK",   "MAP",
    "META",  "OPTION",     "P",       "SCRIPT", "SELECT", "SPACER", "SPAN", "STRONG", "STYLE",
    "TABLE", "TBODY",      "TD",      "TH",     "TITLE",  "TR",     "UL"};

inline constexpr int kTagCount = std::size(kTagNames);
inline constexpr int kUnlistedTag = -1;

constexpr int tagNumber(std::string_view name) {
  for (int tag = 0; tag < kTagCount; ++tag) {
    if (ascii::equalsIgnoreCase(name, kTagNames[tag]))
      return tag;
  }
  return kUnlistedTag;
}

inline constexpr int kTagComment = tagNumber("!");
inline constexpr int kTagPageStart = tagNumber("=HTMLSTART");
inline constexpr int kTagEmbeddedImage = tagNumber("=IMGCID");
inline constexpr int kTagAnchor = tagNumber("A");
inline constexpr int kTagImage = tagNumber("IMG");
inline constexpr int kTagMeta = tagNumber("META");
inline constexpr int kTagScript = tagNumber("SCRIPT");

enum : int {
  kNoPortion = -1,
  kPortionVisible,
  kPortionTitle,
  kPortionUrls,
  kPortionLinks,
  kPortionSpecial,
  kPortionStyle,
  kPortionTags,
  kPortionPage,
  kPortionScript,
  kPortionKeywords,  // The last fixed one; attributes that a caller tracks follow.
  kPortionCount = 50,
};
