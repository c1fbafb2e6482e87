/*
 * Makes up host names and URLs from the words of the handbook's European pages, and writes from
 * them the domain classifier's source files and the list of URLs. NameMaker draws the names,
 * countFeatures splits hosts into features, and dealFeatures spreads the commonest over the
 * categories' tables. Each generator has a fixed seed, so the output depends only on the handbook
 * and the scale. A draw that is added, dropped or moved therefore changes what follows it.
 */
#include "host_data.h"

#include <set>
#include <sstream>

#include "ascii.h"

namespace bench {
namespace {

using namespace example;

constexpr size_t kNGramWidth = 4;
constexpr size_t kTablesPerFeature = 6;
constexpr size_t kAffixesPerList = 20;

constexpr const char* kFirstLabels[] = {"www.", "www.", "www.", "www.", "", "", "", "m.", "cdn."};
constexpr const char* kEndings[] = {".com", ".com", ".com", ".com", ".net", ".org",   ".de",
                                    ".fr",  ".it",  ".nl",  ".es",  ".no",  ".co.uk", ".com.br"};

class NameMaker {
 public:
  NameMaker(const std::vector<Translation>& handbook, unsigned seed) : m_chance(seed) {
    std::set<std::string> words;
    for (const Translation& translation : handbook) {
      if (translation.group != LanguageGroup::kEuropean)
        continue;
      for (const HandbookPage& page : translation.pages)
        collectWords(page.text, words);
    }
    // Coming from a set, the words are sorted and unique, so a frequent word is no likelier than a
    // rare one. There must be at least one, since picking takes a remainder by their number.
    m_words.assign(words.begin(), words.end());
  }

  const std::string& word() { return m_chance.pick(m_words); }

  std::string prefix() {
    const std::string label = m_chance.pick(kFirstLabels);
    return label + word().substr(0, 4);
  }

  std::string suffix() {
    const std::string& name = word();
    return name + m_chance.pick(kEndings);
  }

  std::string host() {
    constexpr const char* kJoints[] = {"", "", "-", "."};
    std::string name = m_chance.pick(kFirstLabels);
    if (m_chance.below(3) != 0)
      name.append(word()).append(m_chance.pick(kJoints));
    return name + suffix();
  }

  std::string url(const std::string& host) {
    std::string text = (m_chance.below(4) == 0 ? "http://" : "https://") + host + '/';
    // None to three folders.
    for (size_t folders = m_chance.below(4); folders > 0; --folders)
      text.append(word()) += '/';
    if (m_chance.below(2) == 0)
      text.append(word()).append(".html");
    if (m_chance.below(4) == 0)
      text.append("?q=").append(word()).append("%20").append(word()).append("&page=2");
    return text;
  }

 private:
  static void collectWords(const std::string& text, std::set<std::string>& words) {
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
      // Leaves out words with capitals, accents or punctuation attached, so that each one can
      // stand in a host name as it is.
      if (word.size() >= 3 && word.size() <= 10 &&
          std::all_of(word.begin(), word.end(), ascii::isLower))
        words.insert(word);
    }
  }

  Chance m_chance;
  std::vector<std::string> m_words;
};

void countFeatures(std::string_view host, Counts<std::string>& counts) {
  while (!host.empty()) {
    const std::string label(ascii::takeUntil(host, '.'));
    for (std::string_view tokens = label; !tokens.empty();)
      ++counts[std::string(ascii::takeUntil(tokens, '-'))];
    for (size_t at = 0; at + kNGramWidth <= label.size(); ++at)
      ++counts[label.substr(at, kNGramWidth)];
  }
}

// The commonest features of many hosts, each dealt out to several tables.
std::vector<std::set<std::string>> dealFeatures(NameMaker& names, const Scale& scale) {
  // With this many features, each lands in six tables on average: 60 categories of 1,000 features
  // share 10,000. One table needs domainFeatures different ones, so there must be at least six
  // categories for the filling loop below to end.
  const size_t distinct = scale.categories * scale.domainFeatures / kTablesPerFeature;
  Counts<std::string> counts;
  // Gathers twice as many as are needed, so that the rarer half can be dropped.
  while (counts.size() < 2 * distinct)
    countFeatures(names.host(), counts);

  std::vector<std::string> features;
  for (const auto& [feature, count] : mostFrequent(counts, distinct))
    features.push_back(feature);

  Chance chance(1);
  std::vector<std::set<std::string>> tables(scale.categories);
  for (std::set<std::string>& table : tables) {
    // A feature drawn twice does not enlarge the set, so the loop goes by the table's size and not
    // by the number of draws.
    while (table.size() < scale.domainFeatures)
      table.insert(chance.pick(features));
  }
  return tables;
}

}  // namespace

void writeDomainCategoriser(const fs::path& folder, const std::vector<Translation>& handbook,
                            const Scale& scale) {
  NameMaker names(handbook, 1);
  const std::vector<std::set<std::string>> tables = dealFeatures(names, scale);

  fs::create_directories(folder);
  Chance chance(2);
  std::ostringstream settings;
  settings << "NGramParam " << kNGramWidth << "\nPrePostfixPositiveProb 0.8\n"
           << "ConfidenceLevelThresholdLow 0.5\nConfidenceLevelThresholdMedium 0.6\n";
  for (size_t i = 0; i < scale.categories; ++i) {
    const std::string code = std::to_string(scale.categoryCode(i));
    settings << "AddCategory " << code << ",1.5," << i << ",2\n";

    std::ostringstream table;
    // The noise is a sum of three values between -1 and 1, so both numbers lie between -12 and -6.
    // They are drawn independently for each feature.
    for (const std::string& feature : tables[i])
      table << feature << '\t' << chance.noise() - 9 << '\t' << chance.noise() - 9 << '\n';
    writeFile(folder / ("prob.table." + code), table.str());

    std::string prefixes;
    std::string suffixes;
    for (size_t n = 0; n < kAffixesPerList; ++n) {
      prefixes.append(names.prefix()) += '\n';
      suffixes.append(names.suffix()) += '\n';
    }
    writeFile(folder / ("pre.table.filter." + code), prefixes);
    writeFile(folder / ("post.table.filter." + code), suffixes);
  }
  // Written last, when the loop has added a line for each category.
  writeFile(folder / "domcat.conf", settings.str());
}

void writeUrls(const fs::path& file, const std::vector<Translation>& handbook, const Scale& scale) {
  // Another seed than the classifier's, so that the URLs do not simply repeat the hosts its
  // features were counted on.
  NameMaker names(handbook, 2);
  std::set<std::string> hosts;
  std::string lines;
  while (hosts.size() < scale.urls) {
    // A host that was drawn before gets no second URL, so the list has exactly scale.urls lines,
    // each with a different host.
    if (const auto [host, isNew] = hosts.insert(names.host()); isNew)
      lines.append(names.url(*host)) += '\n';
  }
  writeFile(file, lines);
}

}  // namespace bench
