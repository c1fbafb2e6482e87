#pragma once

#include <cstddef>
#include <string_view>

inline constexpr size_t kLongestWord = 31;

// Whether a lower-case word could belong to a language: it has a vowel and no digit, and is no part
// of an address.
bool isNaturalWord(std::string_view word);
