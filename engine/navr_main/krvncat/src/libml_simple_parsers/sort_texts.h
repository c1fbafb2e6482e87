#pragma once

#include <algorithm>
#include <span>
#include <string_view>

// Into byte order. An ordinary page's lists are sorted in place, without an allocation. A long one
// is merged, because a list that is nearly in order drives std::sort into its far slower heapsort.
inline void sortTexts(std::span<std::string_view> texts) {
  constexpr size_t kLongestOrdinaryList = 4096;
  if (texts.size() <= kLongestOrdinaryList)
    std::sort(texts.begin(), texts.end());
  else
    std::stable_sort(texts.begin(), texts.end());
}
