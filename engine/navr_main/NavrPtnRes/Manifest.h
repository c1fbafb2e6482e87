#pragma once

#include <map>
#include <string>
#include <string_view>

#include "navr_pattern.h"

namespace QV::App {

std::string_view sectionName(const NAVR_PTN_FILE_SECTION_INFO& section);

struct ManifestItem {
  uint32_t expectedSize;
  bool isSeen = false;
};

// The list of the sections that a pattern file must hold, each once and with a given size. Its
// operations return HANDLER_OK or log why they do not.
class Manifest {
 public:
  explicit Manifest(const NAVR_LOG_DEVICE* log) : m_log(log) {}

  int _readManifestSect(NAVR_PTN_FILE* file, uint32_t section);

  bool lists(std::string_view name) const { return m_items.contains(name); }

  // Ticks a section off. One that is not listed passes with a warning.
  int _checkSectWithManifest(const NAVR_PTN_FILE_SECTION_INFO& section);

  // Whether every listed section has been ticked off.
  int _verifyPtnWithManifest() const;

 private:
  int _parse(std::string_view text);
  int _parseLine(std::string_view line, uint32_t number);

  const NAVR_LOG_DEVICE* m_log;
  std::map<std::string, ManifestItem, std::less<>> m_items;
};

}  // namespace QV::App
