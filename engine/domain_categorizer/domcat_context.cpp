// Classification. The host's features are listed, each is looked up once for all categories, and
// the matches are tallied by category code; then every configured category is graded by its tally.
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <utility>

#include "domcat.h"
#include "domcat_pattern.h"
#include "domcat_text.h"

namespace domcat {
namespace {

struct Feature {
  std::string_view text;
  uint32_t hash;
};

// What a host has in common with one category.
struct Tally {
  double firstSum = 0;
  double secondSum = 0;
  uint32_t matches = 0;
  bool hasPrefix = false;
  bool hasSuffix = false;
};
using Tallies = std::array<Tally, kMaxCategoryCode + 1>;

// The entries that a host has matched so far: a feature counts once however often it occurs.
class EntrySet {
 public:
  void reset(size_t most) {
    m_slots.assign(std::bit_ceil(most) * kSparseness, CategoryIndex::kNoEntry);
  }

  // Whether the entry is new.
  bool insert(CategoryIndex::Entry entry, uint32_t hash) {
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at] != CategoryIndex::kNoEntry && m_slots[at] != entry)
      at = (at + 1) & mask;
    return std::exchange(m_slots[at], entry) != entry;
  }

 private:
  static constexpr size_t kSparseness = 4;

  std::vector<CategoryIndex::Entry> m_slots;
};

// A token or a label is a feature, and so is each of its n-grams.
void addWord(std::string_view word, size_t width, std::vector<Feature>& features) {
  if (word.empty())
    return;
  features.push_back({word, CategoryIndex::hashOf(word)});
  if (word.size() <= width)
    return;
  for (size_t at = 0; at + width <= word.size(); ++at) {
    const std::string_view ngram(&word[at], width);
    features.push_back({ngram, CategoryIndex::hashOf(ngram)});
  }
}

// Tokens end at "." and "-", labels only at ".". The list may hold a text more than once.
void listFeatures(std::string_view host, size_t width, std::vector<Feature>& features) {
  features.clear();
  while (!host.empty()) {
    std::string_view label = takeUntil(host, '.');
    addWord(label, width, features);
    if (label.find('-') == label.npos)
      continue;
    // The n-grams of the tokens are among those of their label.
    while (!label.empty())
      addWord(takeUntil(label, '-'), SIZE_MAX, features);
  }
}

// Only the longest affix of a category counts, but as all earn the same, any one will do.
template <class Cut>
void markAffixes(const CategoryIndex& list, size_t hostLength, Cut cut, bool Tally::*mark,
                 Tallies& tallies) {
  for (const uint32_t length : list.textLengths()) {
    if (length > hostLength)
      break;
    const std::string_view affix = cut(length);
    if (const auto entry = list.find(affix, CategoryIndex::hashOf(affix)))
      list.forEachPosting(entry, [&](Posting hit) { tallies[hit.category].*mark = true; });
  }
}

// Raises a score and its threshold together until `reference`, which is one of them, is 1.
void liftToOne(double reference, double& score, double& threshold) {
  const double lift = std::max(0.0, 1 - reference);
  score += lift;
  threshold += lift;
}

// The level is 0 for a category that is not to be reported.
DOMCAT_CATEGORY_ITEM grade(const DOMCAT_CATEGORY_CONF& category, const Tally& tally,
                           const DOMCAT_CONFIG& config, double affixBonus) {
  DOMCAT_CATEGORY_ITEM item{category.code, -DBL_MAX, category.threshold, 0, 0};
  double score = 0;
  double threshold = category.threshold;
  const uint32_t matches = tally.matches + tally.hasPrefix + tally.hasSuffix;
  if (matches > 0 && matches >= category.minimumMatches) {
    // With the default probability of 0 the bonus is minus infinity and the confidence not a
    // number, which no threshold lets through. Stored patterns rely on that.
    const double sum = tally.firstSum - tally.secondSum + (tally.hasPrefix ? affixBonus : 0) +
                       (tally.hasSuffix ? affixBonus : 0);
    item.score = score = sum / matches;
    liftToOne(score, score, threshold);
  } else {
    threshold += DBL_MAX;
  }
  liftToOne(threshold, score, threshold);

  item.confidence = score / (score + threshold);
  if (item.confidence > config.highThreshold)
    item.confidenceLevel = 3;
  else if (item.confidence > config.mediumThreshold)
    item.confidenceLevel = 2;
  else if (item.confidence > config.lowThreshold)
    item.confidenceLevel = 1;
  return item;
}

}  // namespace
}  // namespace domcat

struct _tagDOMCAT_CONTEXT {
 public:
  int classify(const DOMCAT_CONFIG& config, const DOMCAT_CATEGORY_DATA& data, std::string_view host,
               DOMCAT_RESULT& result) {
    if (config.ngramWidth == 0 || host.find_first_not_of(".-") == host.npos)
      return DOMCAT_E_NO_NGRAM;

    // The order of these steps gives each batch of reads time to arrive before it is needed.
    domcat::listFeatures(host, config.ngramWidth, m_features);
    for (const domcat::Feature& feature : m_features)
      data.features.prefetchSlot(feature.hash);
    m_tallies.fill({});
    m_matched.reset(m_features.size());
    for (const domcat::Feature& feature : m_features)
      data.features.prefetchRecord(feature.hash);
    tallyAffixes(data, host);
    tallyFeatures(data.features);

    gradeCategories(config, data.affixBonus);
    result = {1, static_cast<uint32_t>(m_items.size()), m_items.data()};
    return DOMCAT_OK;
  }

 private:
  void tallyAffixes(const DOMCAT_CATEGORY_DATA& data, std::string_view host) {
    const auto front = [host](size_t length) { return host.substr(0, length); };
    const auto back = [host](size_t length) { return host.substr(host.size() - length); };
    markAffixes(data.prefixes, host.size(), front, &domcat::Tally::hasPrefix, m_tallies);
    markAffixes(data.suffixes, host.size(), back, &domcat::Tally::hasSuffix, m_tallies);
  }

  void tallyFeatures(const domcat::CategoryIndex& index) {
    for (const domcat::Feature& feature : m_features) {
      const auto entry = index.find(feature.text, feature.hash);
      if (!entry || !m_matched.insert(entry, feature.hash))
        continue;
      index.forEachPosting(entry, [this](domcat::Posting hit) {
        domcat::Tally& tally = m_tallies[hit.category];
        tally.firstSum += hit.weights.firstWeight;
        tally.secondSum += hit.weights.secondWeight;
        ++tally.matches;
      });
    }
  }

  void gradeCategories(const DOMCAT_CONFIG& config, double affixBonus) {
    m_items.clear();
    m_items.reserve(config.categories.size());
    for (const DOMCAT_CATEGORY_CONF& category : config.categories) {
      const auto item = grade(category, m_tallies[category.code], config, affixBonus);
      if (item.confidenceLevel != 0)
        m_items.push_back(item);
    }
  }

  std::vector<domcat::Feature> m_features;
  domcat::EntrySet m_matched;
  domcat::Tallies m_tallies;
  std::vector<DOMCAT_CATEGORY_ITEM> m_items;
};

int domcat_createContext(DOMCAT_CONTEXT** context) {
  if (!context)
    return DOMCAT_E_INVALID_PARAM;
  auto* created = new (std::nothrow) DOMCAT_CONTEXT;
  if (!created)
    return DOMCAT_E_NO_MEMORY;
  *context = created;
  return DOMCAT_OK;
}

int domcat_destroyContext(DOMCAT_CONTEXT** context) {
  if (!context || !*context)
    return DOMCAT_E_INVALID_PARAM;
  delete std::exchange(*context, nullptr);
  return DOMCAT_OK;
}

int domcat_classifyDomain(DOMCAT_CONTEXT* context, const DOMCAT_PATTERN* pattern,
                          const SIZED_STR* host, DOMCAT_RESULT* result) try {
  if (!context || !pattern || !host || !result)
    return DOMCAT_E_INVALID_PARAM;
  if (!host->data || host->length == 0)
    return DOMCAT_E_EMPTY_HOST;
  if (!pattern->config || !pattern->data)
    return DOMCAT_E_PATTERN_INCOMPLETE;
  return context->classify(*pattern->config, *pattern->data, host->view(), *result);
} catch (const std::exception&) {
  return DOMCAT_E_CANNOT_GROW;
}
