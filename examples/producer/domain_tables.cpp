#include "domain_tables.h"

#include <cmath>
#include <set>
#include <sstream>

namespace example {
namespace {

// Evidence for a category is what several of its hosts have, and few others.
constexpr int kLeastHosts = 2;
constexpr int kLeastLead = 3;

// How many hosts have each feature, each first label and each last label.
struct HostCounts {
  Counts<std::string> features;
  Counts<std::string> prefixes;
  Counts<std::string> suffixes;
};

// Of the features that the categoriser forms, those that say most: the tokens, and the n-gram that
// each begins with. The inner n-grams of "lottery" would make gambling of "pottery".
std::set<std::string> featuresOf(std::string host, size_t nGramWidth) {
  std::replace_if(
      host.begin(), host.end(), [](char c) { return c == '.' || c == '-'; }, ' ');
  std::set<std::string> features;
  std::istringstream tokens(host);
  for (std::string token; tokens >> token;)
    features.insert({token, token.substr(0, nGramWidth)});
  return features;
}

void countHosts(const std::string& text, size_t nGramWidth, HostCounts& counts) {
  std::istringstream hosts(text);
  for (std::string host; hosts >> host;) {
    for (const std::string& feature : featuresOf(host, nGramWidth))
      ++counts.features[feature];
    if (const size_t dot = host.find('.'); dot != host.npos) {
      ++counts.prefixes[host.substr(0, dot + 1)];
      ++counts.suffixes[host.substr(host.rfind('.'))];
    }
  }
}

// A line for each entry that is evidence; with weights, their difference is its log-odds.
std::string evidenceIn(const Counts<std::string>& own, const Counts<std::string>& all,
                       bool weights) {
  std::ostringstream lines;
  for (const auto& [entry, inside] : own) {
    const int outside = all.at(entry) - inside;
    if (inside < kLeastHosts || inside < kLeastLead * outside)
      continue;
    lines << entry;
    if (weights)
      lines << '\t' << std::log1p(inside) << '\t' << std::log1p(outside);
    lines << '\n';
  }
  return lines.str();
}

}  // namespace

void trainDomainTables(const fs::path& folder, const Corpus& hosts, size_t nGramWidth) {
  HostCounts all;
  for (const auto& [category, text] : hosts)
    countHosts(text, nGramWidth, all);

  for (const auto& [category, text] : hosts) {
    if (category == kNoCategory)
      continue;
    HostCounts own;
    countHosts(text, nGramWidth, own);
    const std::string code = std::to_string(category);
    writeFile(folder / ("prob.table." + code), evidenceIn(own.features, all.features, true));
    writeFile(folder / ("pre.table.filter." + code), evidenceIn(own.prefixes, all.prefixes, false));
    writeFile(folder / ("post.table.filter." + code),
              evidenceIn(own.suffixes, all.suffixes, false));
  }
}

}  // namespace example
