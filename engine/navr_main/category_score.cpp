#include "category_score.h"

#include <array>

#include "navreng.h"

namespace QV::App {
namespace {

enum CategoryClass : uint8_t {
  kUnclassed = 0,
  kGeneral = 3,
  kObjectionable = 5,
  kDangerous = 9,
  kSuspicious = 17,
};

struct Range {
  constexpr Range(int only) : Range(only, only) {}
  constexpr Range(int from, int to) : first(from), last(to) {}

  int first;
  int last;
};

constexpr auto kCategoryClasses = [] {
  std::array<CategoryClass, 128> classes{};
  const auto assign = [&](CategoryClass categoryClass, std::initializer_list<Range> ranges) {
    for (const Range range : ranges) {
      for (int category = range.first; category <= range.last; ++category)
        classes[category] = categoryClass;
    }
  };
  assign(kGeneral,
         {{18, 21}, 23, 24, 27, {29, 32}, 34, {36, 38}, {40, 61}, {64, 72}, 76, {86, 89}});
  assign(kObjectionable, {1, {3, 6}, {8, 11}, {14, 16}, 22, 25, 26, 33, 62});
  assign(kDangerous, {39, 74, 75, {77, 85}, 91, 92});
  assign(kSuspicious, {73});
  return classes;
}();

constexpr uint32_t kHarmlessScore = 81;
constexpr uint32_t kSuspiciousScore = 65;
constexpr uint32_t kDangerousScore = 49;

}  // namespace

uint32_t categoryScore(int category) {
  if (static_cast<uint32_t>(category) >= kCategoryClasses.size())
    return kInvalidScore;

  switch (kCategoryClasses[category]) {
    case kGeneral:
    case kObjectionable:
      return kHarmlessScore;
    case kSuspicious:
      return kSuspiciousScore;
    case kDangerous:
      return kDangerousScore;
    case kUnclassed:
      break;
  }
  return category == NAVR_CATEGORY_UNRATED ? uint32_t{NAVR_SCORE_UNRATED} : kInvalidScore;
}

}  // namespace QV::App
