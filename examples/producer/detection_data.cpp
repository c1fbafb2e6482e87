#include "detection_data.h"

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

#include "ascii.h"
#include "icu_converter.h"

namespace example {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

std::string allTextOf(const Language& language) {
  std::string all;
  for (const auto& [category, text] : language.texts)
    all.append(text) += '\n';
  return all;
}

std::u16string widen(std::string_view utf8) {
  const std::string bytes = encode(utf8, "UTF-16LE");
  std::u16string units(bytes.size() / 2, 0);
  std::memcpy(units.data(), bytes.data(), bytes.size());
  return units;
}

std::u16string widen(size_t number) {
  return widen(std::to_string(number));
}

void writeWideFile(const fs::path& path, const std::u16string& text) {
  const std::u16string units = kByteOrderMark + text;
  writeFile(path, {reinterpret_cast<const char*>(units.data()), 2 * units.size()});
}

// What the detector sees of a text: the units beyond ASCII and, in Europe, the ASCII letters too.
std::u16string unitsOf(const Language& language) {
  std::u16string units;
  for (const char16_t unit : widen(allTextOf(language))) {
    const bool isSurrogate = unit >= 0xD800 && unit <= 0xDFFF;
    if (unit < 0x80 ? ascii::isAlpha(unit) && language.group == LanguageGroup::kEuropean
                    : !isSurrogate)
      units += ascii::toLower(unit);
  }
  return units;
}

struct GroupCounts {
  std::set<char16_t> alphabet;
  Counts<std::u16string> features;
};
using Groups = std::map<LanguageGroup, GroupCounts>;

Groups countGroups(const std::vector<Language>& languages, size_t featuresPerGroup) {
  Groups groups;
  for (const Language& language : languages) {
    GroupCounts& group = groups[language.group];
    const std::u16string units = unitsOf(language);
    for (const char16_t unit : units)
      group.alphabet.insert({unit, ascii::toUpper(unit)});
    const size_t width = isCjk(language.group) ? 1 : 2;
    for (size_t at = 0; at + width <= units.size(); ++at)
      ++group.features[units.substr(at, width)];
  }
  for (auto& [code, group] : groups)
    group.features = mostFrequent(group.features, featuresPerGroup);
  return groups;
}

void writeAlphabets(const fs::path& folder, const Groups& groups) {
  std::u16string text = widen(groups.size()) + u'\n';
  for (const auto& [code, group] : groups) {
    text += widen(static_cast<size_t>(code)) + u' ';
    text.append(group.alphabet.begin(), group.alphabet.end()) += u'\n';
  }
  writeWideFile(folder / "languageAlphabit.dat", text);
}

// Returns the number that the list gives each feature.
Counts<std::u16string> writeFeatureList(const fs::path& folder, const Groups& groups) {
  Counts<std::u16string> numbers;
  std::u16string records;
  for (const auto& [code, group] : groups) {
    for (const auto& [feature, count] : group.features) {
      if (numbers.try_emplace(feature, numbers.size() + 1).second)
        records += feature + u" 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    }
  }
  writeWideFile(folder / "featlist.dat",
                u"10 " + widen(numbers.size()) + u"\n0 0 0 0 0 0 0 0 0 0\n" + records);
  return numbers;
}

// The n-grams that the word classifier forms of a word.
void countNGrams(const std::string& word, Counts<std::string>& counts) {
  const std::string marked = '_' + word + '_';
  if (word.size() <= 4)
    ++counts[marked];
  for (const char letter : word)
    ++counts[{letter}];
  for (size_t width = 2; width <= 3 && word.size() >= 3; ++width) {
    for (size_t at = 0; at + width <= marked.size(); ++at)
      ++counts[marked.substr(at, width)];
  }
}

// A text's score is then the log-likelihood of its n-grams, give or take a constant.
std::string tokenTableOf(const Language& language, size_t limit) {
  std::string text = allTextOf(language);
  for (char& c : text)
    c = ascii::isAlpha(c) || (c & 0x80) ? ascii::toLower(c) : ' ';

  Counts<std::string> counts;
  double wordCount = 0;
  std::istringstream words(text);
  for (std::string word; words >> word; ++wordCount)
    countNGrams(word, counts);

  // The classifier sees undecoded bytes, so only ASCII means the same in every page.
  std::erase_if(counts, [](const auto& entry) {
    return std::any_of(entry.first.begin(), entry.first.end(), [](char c) { return c & 0x80; });
  });

  std::ostringstream table;
  for (const auto& [nGram, count] : mostFrequent(counts, limit))
    table << nGram << '\t' << std::fixed << std::log1p(1000 * count / wordCount) << '\n';
  return table.str();
}

}  // namespace

void writeCharsetData(const fs::path& folder, const std::vector<Language>& languages,
                      size_t featuresPerGroup) {
  const Groups groups = countGroups(languages, featuresPerGroup);
  writeAlphabets(folder, groups);
  const Counts<std::u16string> numbers = writeFeatureList(folder, groups);

  std::ostringstream model;
  model << groups.size() << '\n';
  for (const auto& [code, group] : groups) {
    model << static_cast<int>(code) << ' ' << group.features.size();
    for (const auto& [feature, count] : group.features)
      model << ' ' << numbers.at(feature) << ':' << std::log1p(count);
    model << '\n';
  }
  writeFile(folder / "model.dat", model.str());
}

void writeWordData(const fs::path& folder, const std::vector<Language>& languages,
                   size_t nGramsPerLanguage) {
  std::string list;
  std::string families;
  for (const Language& language : languages) {
    if (language.group != LanguageGroup::kEuropean)
      continue;
    const std::string table = language.name + ".tokens";
    writeFile(folder / table, tokenTableOf(language, nGramsPerLanguage));
    list += table + '\t' + language.name + '\n';
    families += language.name + "\tnoParent\n";
  }
  writeFile(folder / "langFileList", list);
  writeFile(folder / "langFamilies", families);
  writeFile(folder / "langStopWordsList", "http\nhttps\nwww\n");
}

}  // namespace example
