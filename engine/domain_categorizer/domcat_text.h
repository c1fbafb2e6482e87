// The lines and numbers of the domain categoriser's files.
#pragma once

#include <string_view>

#include "ascii.h"

namespace domcat {

using ascii::takeUntil;

inline constexpr size_t kMaxValueLength = 255;

// A carriage return is not trimmed: it spoils a number, and is part of a list entry.
constexpr std::string_view trim(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// The next line that is not blank, trimmed; empty at the end of the text.
constexpr std::string_view takeLine(std::string_view& text) {
  std::string_view line;
  while (line.empty() && !text.empty())
    line = trim(takeUntil(text, '\n'));
  return line;
}

}  // namespace domcat
