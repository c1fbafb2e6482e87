#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AttributeLog.h"
#include "QuarnString.h"
#include "State_Open_Tags.h"
#include "html_parser_handle.h"
#include "html_syntax.h"
#include "skey_Cval_Map.h"
#include "skey_ival_Map.h"

extern "C" {
extern const char* const text_portion_name[11];
extern int maxdepth;
}

// What a caller will read. The parser spends no time on the rest, and leaves it empty.
struct HtmlInterest {
  uint64_t portions = ~uint64_t{0};  // Bit n stands for portion n.
  AttributeNames attributes;
};

struct html_token {
  std::string_view text;
  int tag = kUnlistedTag;
  bool isTag = false;
  bool isStartTag = false;
};

// Splits a page into tags and text in one pass, and sorts what it finds into numbered portions.
// No markup is an error. A parser belongs to one caller at a time; what it hands out is valid until
// it next parses or is reset.
class html_parser {
 public:
  // `phraseEndTags` is a comma-separated list of tags that mark the visible text with "eop_" words.
  html_parser(const html_parser_handle* handle, bool verbose, const char* phraseEndTags);

  // Forgets what was parsed, but keeps the memory.
  void reset(const HtmlInterest& interest = {});

  // Adds a text, up to its first NUL, to what was parsed before. Returns 0, or `countBigrams` when
  // there is no text.
  int c_html_parser(const char* text, int length, bool countBigrams);

  const char* detagged_text() const { return tracked_text(kPortionVisible); }
  const char* detagged_text(int* length) const;
  const char* title_text() const { return tracked_text(kPortionTitle); }
  const char* URL_text() const { return tracked_text(kPortionUrls); }
  const char* link_text() const { return tracked_text(kPortionLinks); }
  const char* html_special_tokens() const { return tracked_text(kPortionSpecial); }
  const char* tags() const { return tracked_text(kPortionTags); }
  const char* htmltext_with_embedded_images_identified() const {
    return tracked_text(kPortionPage);
  }
  const char* keywords() const { return tracked_text(kPortionKeywords); }

  // Null for a portion that the handle has not given out.
  const char* tracked_text(int portion) const;

  // Every value of an attribute, repeats included, in byte order. Valid until the next call.
  std::span<const std::string_view> attributeValues(std::string_view name) {
    return m_attributes.sortedValues(name);
  }

  // The same as counts: of each attribute's name, and of each value of one attribute (or null).
  skey_ival_Map* get_attr();
  int attr_count(const char* name);
  skey_ival_Map* get_attr_values(const char* name);

  // What follows "charset=" in the first "content" value, in byte order, that has it.
  const char* html_charset();

  // -1 for an unlisted tag.
  int countStartTags(const char* tag) const;
  int countEndTags(const char* tag) const;

  // Counts of pairs of neighbouring tags, such as "B_/B"; of tags; and of their bytes.
  skey_ival_Map& tagBigrams() { return m_counts.tagBigrams; }
  skey_ival_Map& tagCounts() { return m_counts.tags; }
  skey_ival_Map& tagBytes() { return m_counts.tagBytes; }

  void print_results();
  static void print_token(const html_token& token);

 private:
  struct Counts {
    skey_ival_Map tagBigrams{true};
    skey_ival_Map tags{true};
    skey_ival_Map tagBytes{true};
    skey_ival_Map attributeNames{true};
    skey_Cval_Map attributeValues{true};
    size_t attributesCounted = 0;

    void clear();
  };

  bool wants(int portion) const { return portion >= 0 && (m_wantedPortions >> portion & 1) != 0; }
  void append(int portion, std::string_view text);
  void appendLine(int portion, std::string_view text);

  // The result is NUL-terminated, and valid until the next conversion.
  std::string_view convert(std::string_view source);

  void processText(std::string_view source, bool afterSpace);
  void processTag(std::string_view source, bool countBigrams);
  int identifyTag(std::string_view source);
  bool needsTagText(int tag, std::string_view source) const;
  void readAttributes(html_token& token);
  void process_tag_for_arg(html_token& token, const html_parser_handle::TrackedAttribute& tracked);
  void process_tag_for_name_arg(std::string_view tag, const char* nameAttribute);
  void markEmbeddedImage(html_token& token);
  void markVisibleText(int tag);
  void recordTag(const html_token& token, bool countBigrams);
  void countAttributes();

  const html_parser_handle& m_handle;
  std::bitset<kTagCount> m_phraseEnds;
  uint64_t m_wantedPortions = 0;

  std::vector<QuarnString> m_portions;
  int m_currentPortion = kPortionVisible;
  State_Open_Tags m_openTags;
  html_token m_previousTag;
  AttributeLog m_attributes;
  Counts m_counts;
  std::string m_charset;
  std::string m_converted;
};

// A page's text, with a quiet parser for it.
struct Html_Content {
  Html_Content(const html_parser_handle* handle, const char* phraseEndTags)
      : parser(handle, false, phraseEndTags) {}

  std::string text;
  html_parser parser;
};
