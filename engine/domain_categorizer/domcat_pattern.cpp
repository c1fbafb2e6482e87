/*
 * Loads a pattern from a packed file set: the configuration first, since it names the categories,
 * then their tables. One TableReader for each kind of table goes over its files twice, to size its
 * index and then to fill it, and the finished indexes move into the pattern. The first step that
 * does not return DOMCAT_OK ends the load. The caller's pointer is set only after the last step.
 */
#include "domcat_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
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
  bool hasWeights;
  int missing;
  int noMemory;
  int indexFull;
  int otherFailure;
};

// Running out of memory or of room in this index is reported as DOMCAT_E_TABLE too; only a missing
// file has its own code.
constexpr TableKind kProbabilities = {"prob.table",   true,           DOMCAT_E_TABLE_MISSING,
                                      DOMCAT_E_TABLE, DOMCAT_E_TABLE, DOMCAT_E_TABLE};
constexpr TableKind kPrefixes = {"pre.table.filter",        false,
                                 DOMCAT_E_PREFIXES_MISSING, DOMCAT_E_PREFIXES_NO_MEMORY,
                                 DOMCAT_E_PREFIXES_INSERT,  DOMCAT_E_PREFIXES};
constexpr TableKind kSuffixes = {"post.table.filter",       false,
                                 DOMCAT_E_SUFFIXES_MISSING, DOMCAT_E_SUFFIXES_NO_MEMORY,
                                 DOMCAT_E_SUFFIXES_INSERT,  DOMCAT_E_SUFFIXES};

bool parseWeight(std::string_view field, double& weight) {
  const std::string_view text = trim(field);
  const primitives::ParsedNumber<double> number = primitives::parseDouble(text);
  weight = number.value;
  return text.size() <= kMaxValueLength && number.isAllOf(text);
}

// Takes what follows the text of a line: two numbers with a tab between them. Once "0.7" and "0.1"
// are taken nothing may be left, so a third field spoils the line.
bool parseWeights(std::string_view fields, DOMCAT_PROB_ITEM& weights) {
  return parseWeight(takeUntil(fields, '\t'), weights.firstWeight) &&
         parseWeight(takeUntil(fields, '\t'), weights.secondWeight) && fields.empty();
}

// Reads the files of one kind into their index: first `layOut` for all, then `read` for each.
class TableReader {
 public:
  TableReader(CS_FILESET* files, const TableKind& kind) : m_files(files), m_kind(kind) {}

  // Judges nothing, so that `read` meets the faults in the order of the categories.
  int layOut(const std::vector<uint8_t>& categories) try {
    CategoryIndex::Layout layout;
    for (const uint8_t category : categories) {
      // A missing table counts as empty here; `read` reports it.
      std::string_view table = findTable(category).value_or("");
      for (std::string_view line = takeLine(table); !line.empty(); line = takeLine(table))
        layout.makeRoom(takeText(line), category);
    }
    m_index = std::move(layout).makeIndex();
    return DOMCAT_OK;
  } catch (const std::bad_alloc&) {
    return m_kind.noMemory;
  } catch (const std::length_error&) {
    return m_kind.indexFull;
  } catch (const std::exception&) {
    return m_kind.otherFailure;
  }

  // Needs a successful layOut whose list held this category, because `add` can use only the room
  // made there.
  int read(uint8_t category) {
    std::optional<std::string_view> table = findTable(category);
    if (!table)
      return m_kind.missing;
    // A prefix or suffix list may be empty, a probability table may not. One that has only blank
    // lines passes and adds nothing.
    if (m_kind.hasWeights && table->empty())
      return DOMCAT_E_TABLE;

    for (std::string_view line = takeLine(*table); !line.empty(); line = takeLine(*table)) {
      const std::string_view text = takeText(line);
      Posting posting = {category};
      if (m_kind.hasWeights && !parseWeights(line, posting.weights))
        return DOMCAT_E_TABLE;
      m_index->add(text, posting);
    }
    return DOMCAT_OK;
  }

  // Leaves the index moved from, so call it once, after the last read.
  CategoryIndex takeIndex() { return std::move(*m_index); }

 private:
  std::optional<std::string_view> findTable(uint8_t category) const {
    char name[sizeof(CS_FILESET_HEADER::name)];
    std::snprintf(name, sizeof name, "%s.%d", m_kind.baseName, category);
    return cs::findMember(m_files, name);
  }

  // Both passes cut the text here, so they agree on it byte for byte. With weights, `line` is left
  // holding only those.
  std::string_view takeText(std::string_view& line) const {
    return m_kind.hasWeights ? takeUntil(line, '\t') : line;
  }

  CS_FILESET* m_files;
  const TableKind& m_kind;
  std::optional<CategoryIndex> m_index;
};

// A code that is configured twice shares its tables.
std::vector<uint8_t> distinctCodes(const DOMCAT_CONFIG& config) {
  // Codes 3, 5, 3 give 3, 5. Reading the tables of 3 again after those of 5 would break the rule
  // that the postings of a category come together.
  std::vector<uint8_t> codes;
  for (const DOMCAT_CATEGORY_CONF& category : config.categories) {
    if (std::find(codes.begin(), codes.end(), category.code) == codes.end())
      codes.push_back(category.code);
  }
  return codes;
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
  // The categories before the first code out of range are read, and may fail first.
  std::vector<uint8_t> codes = distinctCodes(*pattern.config);
  const auto outOfRange = std::find_if(codes.begin(), codes.end(),
                                       [](uint8_t code) { return code > kMaxCategoryCode; });
  // Settled before the erase, which makes `outOfRange` unusable. With codes 4, 200, 7 only the
  // tables of 4 are read, and if they are good the load ends in DOMCAT_E_CATEGORY_CODE.
  const bool isRefused = outOfRange != codes.end();
  codes.erase(outOfRange, codes.end());

  TableReader features(files, kProbabilities);
  TableReader prefixes(files, kPrefixes);
  TableReader suffixes(files, kSuffixes);
  for (TableReader* reader : {&features, &prefixes, &suffixes}) {
    if (const int rc = reader->layOut(codes); rc != DOMCAT_OK)
      return rc;
  }
  // By category, then by kind: a missing prefix list of the first category is reported before a
  // bad probability table of the second.
  for (const uint8_t code : codes) {
    for (TableReader* reader : {&features, &prefixes, &suffixes}) {
      if (const int rc = reader->read(code); rc != DOMCAT_OK)
        return rc;
    }
  }
  if (isRefused)
    return DOMCAT_E_CATEGORY_CODE;

  // The bonus is ln(p / (1 - p)): 0.5 gives 0, 0.9 gives about 2.2, and 0.1 about -2.2.
  const double p = pattern.config->affixProbability;
  pattern.data = std::make_unique<DOMCAT_CATEGORY_DATA>(
      DOMCAT_CATEGORY_DATA{features.takeIndex(), prefixes.takeIndex(), suffixes.takeIndex(),
                           std::log(p) - std::log(1 - p)});
  return DOMCAT_OK;
} catch (const std::bad_alloc&) {
  // Running out of memory inside layOut does not end here, as it returns the code of its kind.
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
  // Clears the caller's pointer, so that a second release gives DOMCAT_E_INVALID_PARAM. No thread
  // may still be classifying with the pattern.
  delete std::exchange(*pattern, nullptr);
  return DOMCAT_OK;
}
