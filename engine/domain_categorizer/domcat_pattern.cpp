#include "domcat_pattern.h"

#include <bitset>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "domcat.h"
#include "domcat_text.h"
#include "number_text.h"

namespace domcat {
namespace {

// One of the three files that each category has, with the codes for what can go wrong with it.
struct TableKind {
  const char* baseName;
  int missing;
  int noMemory;
  int indexFull;
  int otherFailure;
};

constexpr TableKind kProbabilities = {"prob.table", DOMCAT_E_TABLE_MISSING, DOMCAT_E_TABLE,
                                      DOMCAT_E_TABLE, DOMCAT_E_TABLE};
constexpr TableKind kPrefixes = {"pre.table.filter", DOMCAT_E_PREFIXES_MISSING,
                                 DOMCAT_E_PREFIXES_NO_MEMORY, DOMCAT_E_PREFIXES_INSERT,
                                 DOMCAT_E_PREFIXES};
constexpr TableKind kSuffixes = {"post.table.filter", DOMCAT_E_SUFFIXES_MISSING,
                                 DOMCAT_E_SUFFIXES_NO_MEMORY, DOMCAT_E_SUFFIXES_INSERT,
                                 DOMCAT_E_SUFFIXES};

std::optional<double> parseWeight(std::string_view field) {
  const std::string_view text = trim(field);
  const primitives::ParsedNumber<double> number = primitives::parseDouble(text);
  if (text.size() > kMaxValueLength || !number.isAllOf(text))
    return {};
  return number.value;
}

class FeatureCollector {
 public:
  bool read(std::string_view table, uint8_t category) {
    if (table.empty())
      return false;
    for (std::string_view line = takeLine(table); !line.empty(); line = takeLine(table)) {
      const std::string_view feature = takeUntil(line, '\t');
      const std::optional<double> first = parseWeight(takeUntil(line, '\t'));
      const std::optional<double> second = parseWeight(takeUntil(line, '\t'));
      if (!first || !second || !line.empty())
        return false;
      m_index.add(feature, {category, *first, *second});
    }
    return true;
  }

  CategoryIndex build() && { return std::move(m_index).build(); }

 private:
  CategoryIndex::Builder m_index;
};

class AffixCollector {
 public:
  bool read(std::string_view list, uint8_t category) {
    for (std::string_view entry = takeLine(list); !entry.empty(); entry = takeLine(list)) {
      m_index.add(entry, {category});
      m_lengths.insert(entry.size());
    }
    return true;
  }

  AffixList build() && {
    return {std::move(m_index).build(), {m_lengths.begin(), m_lengths.end()}};
  }

 private:
  CategoryIndex::Builder m_index;
  std::set<uint32_t> m_lengths;
};

template <class Collector>
int readTable(CS_FILESET* files, const TableKind& kind, uint8_t category,
              Collector& collector) try {
  char name[sizeof(CS_FILESET_HEADER::name)];
  std::snprintf(name, sizeof name, "%s.%d", kind.baseName, category);
  const std::optional<std::string_view> text = cs::findMember(files, name);
  if (!text)
    return kind.missing;
  return collector.read(*text, category) ? DOMCAT_OK : kind.otherFailure;
} catch (const std::bad_alloc&) {
  return kind.noMemory;
} catch (const std::length_error&) {
  return kind.indexFull;
}

int loadConfig(CS_FILESET* files, DOMCAT_PATTERN& pattern) {
  const std::optional<std::string_view> text = cs::findMember(files, "domcat.conf");
  if (!text)
    return DOMCAT_E_CONF_MISSING;
  if (text->empty())
    return DOMCAT_E_INVALID_PARAM;

  auto config = std::make_unique<DOMCAT_CONFIG>();
  const int rc = parseConfig(*text, *config);
  pattern.config = std::move(config);
  return rc;
}

int loadCategoryData(CS_FILESET* files, DOMCAT_PATTERN& pattern) try {
  FeatureCollector features;
  AffixCollector prefixes;
  AffixCollector suffixes;
  std::bitset<kMaxCategoryCode + 1> isLoaded;
  for (const DOMCAT_CATEGORY_CONF& category : pattern.config->categories) {
    if (isLoaded[category.code])
      continue;
    isLoaded[category.code] = true;
    if (const int rc = readTable(files, kProbabilities, category.code, features); rc != DOMCAT_OK)
      return rc;
    if (const int rc = readTable(files, kPrefixes, category.code, prefixes); rc != DOMCAT_OK)
      return rc;
    if (const int rc = readTable(files, kSuffixes, category.code, suffixes); rc != DOMCAT_OK)
      return rc;
  }

  const double p = pattern.config->affixProbability;
  pattern.data = std::make_unique<DOMCAT_CATEGORY_DATA>(
      DOMCAT_CATEGORY_DATA{std::move(features).build(), std::move(prefixes).build(),
                           std::move(suffixes).build(), std::log(p) - std::log(1 - p)});
  return DOMCAT_OK;
} catch (const std::bad_alloc&) {
  return DOMCAT_E_DATA_NO_MEMORY;
}

}  // namespace
}  // namespace domcat

int domcat_loadPtn(DOMCAT_PATTERN** pattern, CS_FILESET_READ_FUNC read, void* reader) try {
  if (!pattern || !read)
    return DOMCAT_E_INVALID_PARAM;

  CS_FILESET* files = nullptr;
  if (cs_fileset_loadCallback(&files, read, reader) != CS_FILESET_OK)
    return DOMCAT_E_FILESET;
  const cs::FileSetOwner owner(files);

  auto loaded = std::make_unique<DOMCAT_PATTERN>();
  if (const int rc = domcat::loadConfig(files, *loaded); rc != DOMCAT_OK)
    return rc;
  if (const int rc = domcat::loadCategoryData(files, *loaded); rc != DOMCAT_OK)
    return rc;
  *pattern = loaded.release();
  return DOMCAT_OK;
} catch (const std::bad_alloc&) {
  return DOMCAT_E_NO_MEMORY;
}

int domcat_releasePtn(DOMCAT_PATTERN** pattern) {
  if (!pattern || !*pattern)
    return DOMCAT_E_INVALID_PARAM;
  delete std::exchange(*pattern, nullptr);
  return DOMCAT_OK;
}
