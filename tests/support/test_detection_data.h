// Minimal language detection data, learnt on the spot from one short text for each of five
// languages. A page made of one of these texts, with or without a few other words and in any
// encoding that suits it, is detected as that language.
#pragma once

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ascii.h"
#include "test_fileset.h"

namespace test {

struct LanguageSample {
  const char* name;  // As detection reports it.
  int group;         // MERLIX's language code; the European ones are told apart by their words.
  const char* utf8;
  std::u16string_view utf16;
};

#define TEST_LANGUAGE_SAMPLE(name, group, text) \
  { name, group, text, u"" text }

inline constexpr LanguageSample kEnglish = TEST_LANGUAGE_SAMPLE(
    "english", 1,
    "the weather this morning was bright and they walked through the quiet town with their "
    "children while everyone else was still thinking about what should happen next");
inline constexpr LanguageSample kGerman = TEST_LANGUAGE_SAMPLE(
    "german", 1,
    "über den grünen hügeln zieht ein schöner morgen auf und die kinder gehen zur schule "
    "während sich ihre eltern noch nicht für einen ausflug entschieden haben");
inline constexpr LanguageSample kFrench = TEST_LANGUAGE_SAMPLE(
    "french", 1,
    "après le déjeuner nous sommes allés au marché pour acheter quelques légumes et du pain "
    "puisque les voisins voulaient que nous soyons chez eux avant la soirée");
inline constexpr LanguageSample kRussian = TEST_LANGUAGE_SAMPLE(
    "russian", 6,
    "сегодня утром была хорошая погода и дети пошли в школу через старый парк пока родители "
    "думали о том что будет завтра");
inline constexpr LanguageSample kJapanese =
    TEST_LANGUAGE_SAMPLE("japanese", 4,
                         "今日は天気がとても良いので子供たちは公園を通って学校へ行きました。"
                         "両親は明日の予定について考えています。");

#undef TEST_LANGUAGE_SAMPLE

inline constexpr LanguageSample kLanguageSamples[] = {kEnglish, kGerman, kFrench, kRussian,
                                                      kJapanese};

// The bytes of one of MERLIX's UTF-16 files.
inline std::string utf16File(std::u16string_view text) {
  return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

inline std::u16string utf16Number(size_t number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

inline std::string featureListFile(const std::vector<std::u16string>& features) {
  std::u16string text = u"10 " + utf16Number(features.size()) + u"\n1 1 1 1 1 1 1 1 1 1\n";
  for (const std::u16string& feature : features)
    text += feature + u" 0 0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n";
  return utf16File(text);
}

// Every n-gram of the text's words, with weight 1.
inline std::string tokenFile(const char* text) {
  std::set<std::string> ngrams;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    for (char& byte : word) {  // The classifier lower-cases any bytes as Latin-1.
      if ((byte & 0xE0) == 0xC0 && byte != '\xD7')
        byte |= 0x20;
    }
    word = '_' + word + '_';
    ngrams.insert(word);
    for (size_t i = 0; i < word.size(); ++i)
      ngrams.insert({word.substr(i, 1), word.substr(i, 2), word.substr(i, 3)});
  }

  std::string file;
  for (const std::string& ngram : ngrams)
    file += ngram + "\t1\n";
  return file;
}

// The three files of MERLIX: each group knows the letters of its texts, and weighs their windows 1.
inline Members merlixFiles() {
  std::u16string alphabets = utf16Number(std::size(kLanguageSamples)) + u'\n';
  std::map<int, std::set<std::u16string>> windows;
  for (const LanguageSample& sample : kLanguageSamples) {
    std::u16string letters(sample.utf16);
    std::erase(letters, u' ');
    const size_t width = sample.group >= 2 && sample.group <= 5 ? 1 : 2;
    for (size_t i = 0; i + width <= letters.size(); ++i)
      windows[sample.group].insert(letters.substr(i, width));

    alphabets += utf16Number(sample.group) + u' ';
    for (const char16_t letter : letters)
      alphabets += {letter, ascii::toUpper(letter)};
    alphabets += u'\n';
  }

  std::vector<std::u16string> features;
  std::string model = std::to_string(windows.size());
  for (const auto& [group, texts] : windows) {
    model += '\n' + std::to_string(group) + ' ' + std::to_string(texts.size());
    for (const std::u16string& text : texts) {
      features.push_back(text);
      model += ' ' + std::to_string(features.size()) + ":1";
    }
  }
  return {{"languageAlphabit.dat", utf16File(alphabets)},
          {"featlist.dat", featureListFile(features)},
          {"model.dat", model}};
}

// All that ml_LDL_loadDataFromFileSet reads, as names with their contents.
inline Members detectionFiles() {
  Members files = merlixFiles();
  std::string list;
  std::string families;
  for (const LanguageSample& sample : kLanguageSamples) {
    if (sample.group != 1)
      continue;
    const std::string name = sample.name;
    list += name + ".tokens\t" + name + '\n';
    families += name + "\tnoParent\n";
    files.emplace_back(name + ".tokens", tokenFile(sample.utf8));
  }
  files.emplace_back("langFileList", list);
  files.emplace_back("langFamilies", families);
  files.emplace_back("langStopWordsList", "www\nhttp\n");
  files.emplace_back("langClass.cfg", "minWords=6\nuse_russian=1\n");
  return files;
}

}  // namespace test
