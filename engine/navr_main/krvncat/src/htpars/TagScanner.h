// Reads one tag, comment or skipped element, and hands its links, ALT text or META entry to the
// state. Whatever is cut off by the end of the page is read to that end and has no effect.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "CharReader.h"
#include "cs_htpars.h"
#include "htpars_tables.h"

namespace htpars {

class TagScanner {
 public:
  // The reader stands after the "<".
  TagScanner(CS_HTPARS& state, CharReader& reader, Links links)
      : m_state(state), m_reader(reader), m_links(links) {}

  // Whether a word ends at the tag.
  bool scan();

 private:
  // Longer than any name that is known, so one that is cut off stays unknown.
  using Name = char[16];

  const HtmlTag* readTagName();
  std::string_view readName(Name& name);
  std::optional<CharReader> readValue();
  void readValueInto(std::span<char> buffer);

  void skipComment();
  void skipElement(std::string_view closingTag);
  void scanAttributes(TagAction action);
  void takeHref(TagAction action, CharReader value);
  void takeLink(int kind, CharReader value);
  void scanMeta();

  CS_HTPARS& m_state;
  CharReader& m_reader;
  Links m_links;
  bool m_isClosing = false;
};

}  // namespace htpars
