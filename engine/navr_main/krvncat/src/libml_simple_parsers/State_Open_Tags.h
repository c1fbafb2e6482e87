#pragma once

#include <array>
#include <cstdio>

#include "html_tags.h"

// Counts each tag's starts and ends. An end counts only while the tag is open.
class State_Open_Tags {
 public:
  explicit State_Open_Tags(bool verbose) : m_verbose(verbose) {}

  void countStart(int tag) { ++m_starts[tag]; }

  void countEnd(int tag) {
    if (isOpen(tag))
      ++m_ends[tag];
    else if (m_verbose)
      std::fprintf(stderr, "too many close tag: tagi=%d tag='%s'\n", tag, kTagNames[tag]);
  }

  void clear() { m_starts = m_ends = {}; }

  bool isOpen(int tag) const { return m_ends[tag] < m_starts[tag]; }
  int starts(int tag) const { return m_starts[tag]; }
  int ends(int tag) const { return m_ends[tag]; }

 private:
  std::array<int, kTagCount> m_starts{};
  std::array<int, kTagCount> m_ends{};
  bool m_verbose;
};
