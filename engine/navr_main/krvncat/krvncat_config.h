// The settings of krvncat.conf; docs/formats.md gives their keys.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "krvncat.h"

namespace krvncat {

inline constexpr size_t kMaxLanguages = 32;

struct LanguageSetting {
  std::string name;
  double uncertainty;  // The score at which a category's confidence is one half.
};

}  // namespace krvncat

struct _tagKRVNCAT_CONFIG {
  // Both ignore case.
  bool hasExtension(std::string_view extension) const;
  std::optional<size_t> findLanguage(std::string_view name) const;

  // By a candidate's rank; the best one has neither test to pass.
  std::array<double, kKrvncatMaxItems> maxGapToBest;
  std::array<double, kKrvncatMaxItems> minMarginOverUncertainty;

  std::vector<krvncat::LanguageSetting> languages;
  std::vector<std::string> extensions;

  double highConfidence;
  double mediumConfidence;
  double lowConfidence;
};
using KRVNCAT_CONFIG = _tagKRVNCAT_CONFIG;

namespace krvncat {

int parseConfig(std::string_view text, KRVNCAT_CONFIG& config);

}  // namespace krvncat
