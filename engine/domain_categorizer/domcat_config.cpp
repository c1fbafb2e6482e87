/*
 * Turns the configuration text into a DOMCAT_CONFIG. parseConfig cuts a line at its first space
 * into a key and a list, applySetting picks the field by the key and the number of values, and
 * Values converts the list one value at a time. The first bad value ends the parse and leaves the
 * config half filled. The categories are sorted once all lines are read.
 */
#include "domcat_config.h"

#include <algorithm>

#include "ascii.h"
#include "domcat.h"
#include "domcat_text.h"
#include "number_text.h"

namespace domcat {
namespace {

// The comma-separated values of a line, read in order. The first failure sticks.
class Values {
 public:
  explicit Values(std::string_view text) : m_rest(text) {}

  // One more than the commas: "7,0.8,1,2" gives 4, and an empty list still gives 1.
  size_t count() const { return std::count(m_rest.begin(), m_rest.end(), ',') + 1; }
  int result() const { return m_result; }

  uint32_t takeUnsigned() { return take(primitives::parseUint32); }
  int32_t takeSigned() { return take(primitives::parseInt32); }
  double takeDouble() { return take(primitives::parseDouble); }

  // One out of range stays out of range, for the load to refuse in its turn.
  uint8_t takeCategoryCode() { return std::min<uint32_t>(takeUnsigned(), UINT8_MAX); }

 private:
  template <class T>
  T take(primitives::ParsedNumber<T> (*parse)(std::string_view)) {
    const std::string_view text = trim(takeUntil(m_rest, ','));
    if (text.empty() || text.size() > kMaxValueLength)
      fail(DOMCAT_E_CONF_VALUE_LENGTH);
    // An empty value is parsed too, but the length code, set first, is the one that stays.
    const primitives::ParsedNumber<T> number = parse(text);
    if (!number.isAllOf(text))
      fail(DOMCAT_E_CONF_NUMBER);
    return number.value;
  }

  void fail(int result) {
    if (m_result == DOMCAT_OK)
      m_result = result;
  }

  std::string_view m_rest;
  int m_result = DOMCAT_OK;
};

// A line with an unknown key, or with the wrong number of values, is skipped.
int applySetting(std::string_view key, Values values, DOMCAT_CONFIG& config) {
  // The count is taken before the first value is, since taking one shortens the list.
  const auto is = [key, count = values.count()](std::string_view name, size_t expectedCount) {
    return count == expectedCount && ascii::equalsIgnoreCase(key, name);
  };

  // The braces make the four takes run from left to right, which the arguments of a call would
  // not.
  if (is("AddCategory", 4))
    config.categories.push_back({values.takeCategoryCode(), values.takeDouble(),
                                 values.takeUnsigned(), values.takeUnsigned()});
  else if (is("NGramParam", 1))
    config.ngramWidth = values.takeUnsigned();
  else if (is("PortCascading", 1))
    config.portCascading = values.takeSigned() != 0;
  else if (is("PrePostfixPositiveProb", 1))
    config.affixProbability = values.takeDouble();
  else if (is("ConfidenceLevelThresholdHigh", 1))
    config.highThreshold = values.takeDouble();
  else if (is("ConfidenceLevelThresholdMedium", 1))
    config.mediumThreshold = values.takeDouble();
  else if (is("ConfidenceLevelThresholdLow", 1))
    config.lowThreshold = values.takeDouble();
  return values.result();
}

}  // namespace

int parseConfig(std::string_view text, DOMCAT_CONFIG& config) {
  for (std::string_view line = takeLine(text); !line.empty(); line = takeLine(text)) {
    if (line.starts_with('#'))
      continue;
    // The line is trimmed, so a space found here has a key before it and something after it.
    if (line.find(' ') == line.npos)
      return DOMCAT_E_CONF_SYNTAX;
    const std::string_view key = takeUntil(line, ' ');
    if (const int rc = applySetting(key, Values(line), config); rc != DOMCAT_OK)
      return rc;
  }
  if (config.categories.empty())
    return DOMCAT_E_NO_CATEGORY;

  // Stable, so that categories of equal order stay as the file lists them.
  std::stable_sort(config.categories.begin(), config.categories.end(),
                   [](const auto& a, const auto& b) { return a.order < b.order; });
  return DOMCAT_OK;
}

}  // namespace domcat
