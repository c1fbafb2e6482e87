#pragma once

#include <array>
#include <string>
#include <string_view>

#include "PackedTextMap.h"
#include "html_tags.h"

// What each tag does. Any number of parsers share a handle, and only read it.
class html_parser_handle {
 public:
  struct TrackedAttribute {
    std::string name;  // With its '='.
    int portion = kNoPortion;
  };

  struct TagRule {
    int portion = kNoPortion;  // Takes the text after the start tag.
    std::array<TrackedAttribute, 2> tracked;
    bool spaceMark = false;
    bool lineMark = false;
  };

  html_parser_handle();

  // Has the values of an attribute, named with its '=', collected in a new portion, and returns its
  // number. kNoPortion for an unlisted tag, a tag's third attribute, or when no portion is left.
  int track_tag_attr_pair(const char* tag, const char* attribute);

  void track_link_text() { m_rules[kTagAnchor].portion = kPortionLinks; }
  void set_equiv_space(const char* tag);
  void set_equiv_newline(const char* tag);

  // Has the parsers count the tags and their bytes.
  void setStatistics(bool on) { m_statistics = on; }
  bool keepsStatistics() const { return m_statistics; }

  // As tagNumber, for the letters and digits that name a tag in a page.
  int findTag(std::string_view name) const;

  const TagRule& rule(int tag) const { return m_rules[tag]; }
  int lastPortion() const { return m_lastPortion; }

 private:
  PackedTextMap<int> m_numbers{8};
  std::array<TagRule, kTagCount> m_rules;
  int m_lastPortion = kPortionKeywords;
  bool m_statistics = false;
};
