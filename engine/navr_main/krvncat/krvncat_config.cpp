#include "krvncat_config.h"

#include <algorithm>
#include <new>

#include "ascii.h"
#include "cs_conf.h"
#include "number_text.h"
#include "owners.h"

namespace krvncat {

namespace {

constexpr size_t kMaxExtensions = 32;
constexpr size_t kMaxNameLength = 31;

double readDecimal(const CS_CONF& conf, const char* key, double fallback) {
  const char* value = nullptr;
  if (CS_CONF_getValue(&conf, key, &value) != CS_TEXT_OK)
    return fallback;
  return primitives::parseDouble(value).value;
}

double readGap(const CS_CONF& conf, const char* key) {
  constexpr double kDefault = 0.001;
  const double gap = readDecimal(conf, key, kDefault);
  return gap < 0 || gap > 1 ? kDefault : gap;
}

double readMargin(const CS_CONF& conf, const char* key) {
  constexpr double kDefault = 0.5;
  const double margin = readDecimal(conf, key, kDefault);
  return margin < 0.3 ? kDefault : margin;
}

// Hands the first `limit` values of a repeated key to `add`. False when it refuses one, or when
// there is none.
template <class Add>
bool readList(const CS_CONF& conf, const char* key, int limit, Add add) {
  int index = 0;
  for (const char* value = nullptr;
       index < limit && CS_CONF_getValueByIdx(&conf, key, index, &value) == CS_TEXT_OK; ++index) {
    if (!add(value))
      return false;
  }
  return index > 0;
}

bool addLanguage(std::vector<LanguageSetting>& languages, std::string_view value) {
  const std::string_view name =
      ascii::trim(ascii::takeUntil(value, ',').substr(0, kMaxNameLength), " \t\r\n");
  const auto uncertainty = primitives::parseDouble(value);
  const auto hasName = [&](const LanguageSetting& other) { return other.name == name; };
  if (!uncertainty.isAllOf(value) || std::any_of(languages.begin(), languages.end(), hasName))
    return false;
  languages.push_back({std::string(name), uncertainty.value});
  return true;
}

bool addExtension(KRVNCAT_CONFIG& config, std::string_view value) {
  if (value.size() > kMaxNameLength || !value.starts_with('.') || config.hasExtension(value))
    return false;
  config.extensions.emplace_back(value);
  return true;
}

int readSettings(const CS_CONF& conf, KRVNCAT_CONFIG& config) {
  config.maxGapToBest = {0, readGap(conf, "SecondBestScoreDelta"),
                         readGap(conf, "ThirdBestScoreDelta")};
  config.minMarginOverUncertainty = {0, readMargin(conf, "DeltaAboveUncertainSecond"),
                                     readMargin(conf, "DeltaAboveUncertainThird")};

  if (!readList(conf, "LangUncert", kMaxLanguages,
                [&](const char* value) { return addLanguage(config.languages, value); }) ||
      !readList(conf, "SupportedPageExt", kMaxExtensions,
                [&](const char* value) { return addExtension(config, value); }))
    return KRVNCAT_E_CONFIG_INVALID;

  config.highConfidence = readDecimal(conf, "ConfidenceLevelThresholdHigh", 0.8);
  config.mediumConfidence = readDecimal(conf, "ConfidenceLevelThresholdMedium", 0.5);
  config.lowConfidence = readDecimal(conf, "ConfidenceLevelThresholdLow", 0.25);
  return KRVNCAT_OK;
}

}  // namespace

int parseConfig(std::string_view text, KRVNCAT_CONFIG& config) {
  CS_CONF conf{};
  if (CS_CONF_initMem(&conf, text.data(), text.size()) != CS_TEXT_OK)
    return KRVNCAT_E_CONFIG_NO_MEMORY;
  const primitives::Owner<CS_CONF, CS_CONF_uninit> owner(&conf);

  try {
    return readSettings(conf, config);
  } catch (const std::bad_alloc&) {
    return KRVNCAT_E_CONFIG_NO_MEMORY;
  }
}

}  // namespace krvncat

bool KRVNCAT_CONFIG::hasExtension(std::string_view extension) const {
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& listed) {
    return ascii::equalsIgnoreCase(listed, extension);
  });
}

std::optional<size_t> KRVNCAT_CONFIG::findLanguage(std::string_view name) const {
  for (size_t slot = 0; slot < languages.size(); ++slot) {
    if (ascii::equalsIgnoreCase(languages[slot].name, name))
      return slot;
  }
  return std::nullopt;
}
