// The text that a model scores: the tokens of a page, one to a line, each behind a tag that says
// where in the page it stood.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text_buffers.h"

namespace krvncat {

using Tag = char[5];
inline constexpr Tag kBodyTag = "HTM_";
inline constexpr Tag kKeywordTag = "KEY_";

class TokenLines {
 public:
  TokenLines() = default;
  ~TokenLines() { free(m_begin); }
  TokenLines(const TokenLines&) = delete;
  TokenLines& operator=(const TokenLines&) = delete;

  bool init() { return buffer().makeRoom(kInitialSize); }
  void clear() { buffer().clear(); }
  std::string_view text() const { return {m_begin, m_end}; }

  // A token ends at a line feed, at a NUL or with the text; empty ones are skipped.
  int _appendTaggedLines(const Tag& tag, std::string_view tokens);

 private:
  static constexpr uint32_t kInitialSize = 32768;

  buffers::GrowingText buffer() { return {m_begin, m_end, m_capacity, kInitialSize}; }

  char* m_begin = nullptr;
  char* m_end = nullptr;
  uint32_t m_capacity = 0;
};

}  // namespace krvncat
