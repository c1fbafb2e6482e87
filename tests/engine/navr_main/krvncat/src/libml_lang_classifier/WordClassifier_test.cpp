/*
 * Runs the word classifier on tiny languages whose n-gram weights are given in each test. load()
 * writes them as data files and reads them back through LoadLanguageDataFromFiles(); classify()
 * then fills the word list and calls classifyLang(), which leaves its answer in m_result. A test
 * must therefore load before it classifies, and what it sets in m_options holds for its later
 * calls.
 */
#include "WordClassifier.h"

#include <gmock/gmock.h>

#include <string>

#include "owners.h"
#include "test_files.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The parent "noParent" makes a root of the family tree, and a parent that is not in the list,
// such as "absent", leaves the language outside it. The tokens are lines of n-gram=weight, with
// '_' for the edge of a word.
struct Language {
  std::string name;
  std::string parent;
  std::string tokens;
};

class WordClassification : public testing::Test {
 protected:
  // The token files are named "a", "b" and so on. By their FNV-1a hashes the first four are
  // numbered in the order b, a, d, c.
  int load(const std::vector<Language>& languages, const std::string& moreFamilies = "") {
    const test::TempDir directory;
    std::string list;
    std::string families = moreFamilies;
    for (size_t i = 0; i < languages.size(); ++i) {
      // The names must differ: entry 0 is "a", entry 26 is "aa", and entry 75, the highest used
      // here, is "xxx".
      const std::string file(1 + i / 26, static_cast<char>('a' + i % 26));
      directory.write(file, languages[i].tokens);
      list += file + '\t' + languages[i].name + '\n';
      families += languages[i].name + '=' + languages[i].parent + '\n';
    }
    directory.write("langFileList", list);
    directory.write("langFamilies", families);
    directory.write("langStopWordsList", "stop\n");

    LanguageData* data = nullptr;
    const int rc = LoadLanguageDataFromFiles(directory.path().c_str(), &data);
    // The owner takes over what the call handed out and releases the data of an earlier load.
    m_data.reset(data);
    if (data)
      data->wordLimit = 50;
    return rc;
  }

  // The verdict, and the best and second languages.
  std::string classify(const std::string& text, int times = 6) {
    m_words.clear();
    for (int i = 0; i < times; ++i)
      m_words.readList(text.c_str(), ' ', 1);
    EXPECT_EQ(classifyLang(&m_result, m_data.get(), &m_words, &m_options), LANG_OK);
    return m_result.verdict + " "s + m_result.bestLanguage + ' ' + m_result.secondLanguage;
  }

  primitives::HandleOwner<LanguageData, ReleaseLanguageData> m_data;
  VectorStr m_words;
  LangClassOptions m_options;
  LangDetectResult m_result;
};

TEST_F(WordClassification, AcceptsOnlyNaturalWords) {
  load({{"one", "noParent", ""}});
  for (const std::string& word :
       {"a"s, "WHY"s, "end."s, ".org"s, "\xC9"s, "x\x9C"s, "a#"s, std::string(31, 'a')})
    EXPECT_EQ(classify(word), "uncertain one one") << word;
  // Both language names are empty, hence the two spaces. A word of 31 letters still passes above,
  // one of 32 does not.
  for (const std::string& word :
       {"STOP"s, "xkcd"s, "a1"s, "a.b"s, ".de"s, ".com"s, "\xC7\xD1\xDF"s, std::string(32, 'a')})
    EXPECT_EQ(classify(word), "notext  ") << word;

  // The limit is 50, so the 51st word is counted in nWordsEuro but not examined. Examined words
  // are put in lower case in the caller's own list.
  classify("WORD", 51);
  EXPECT_EQ(m_result.nWordsEuro, 51);
  EXPECT_EQ(m_result.nWords, 50);
  EXPECT_STREQ(m_words.value(49), "word");
  EXPECT_STREQ(m_words.value(50), "WORD");
  EXPECT_EQ(classifyLang(&m_result, nullptr, &m_words, &m_options), LANG_E_FAILED);
  EXPECT_EQ(classifyLang(&m_result, m_data.get(), nullptr, &m_options), LANG_E_FAILED);
}

// The four words have 4 + 3 + 2 + 1 = 10 letters, 4 of them "a". The negative weight of "b" takes
// nothing off the score.
TEST_F(WordClassification, WeighsEachKindOfNgram) {
  load({{"one", "noParent",
         "a=100\nb=-1\n_a=10\nd_=20\n_a_=30\nbc_=40\n_ab_=1000\n_abc_=2000\n_abcd_=3000\n"}});
  m_options.printScores = true;
  testing::internal::CaptureStdout();
  classify("a ab abc abcd", 1);

  // (4/10 * 100 * 0.095 + (2 * 10 + 20) / 9 + (30 + 40) / 8 + 19 + 40 + 69) * 1.01
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("score = 146.4444    one\n"));
  // An n-gram gives one hit however often it occurs: "a" occurs four times and the first number is
  // 1.
  EXPECT_THAT(m_result.hits, ElementsAre(1, 2, 2, 1, 1, 1));
}

TEST_F(WordClassification, DescendsTheFamilyTree) {
  load({{"north", "noParent", "a=1\ne=1\ni=1"},
        {"south", "noParent", "o=1\na=0.1"},
        {"only", "south", "o=9"},
        {"east", "north", "e=1\na=0.1"},
        {"west", "north", "a=1\ne=0.1"},
        {"far", "west", "a=1"},
        {"near", "west", "a=3"}});
  EXPECT_EQ(classify("e"), "east east west");
  // "north" beats "south" by 1 to 0.1, "west" beats "east" by the same, and "near" beats "far" by
  // 3 to 1.
  EXPECT_EQ(classify("a"), "near near far");
  EXPECT_THAT(classify("o"), testing::StartsWith("south south")) << "an only child is not asked";
  EXPECT_THAT(classify("i"), testing::StartsWith("uncertain")) << "no child scores";
  EXPECT_THAT(classify("u"), testing::StartsWith("uncertain")) << "no root scores";
}

TEST_F(WordClassification, AsksTheOrphansWhenTheRootsAreUncertain) {
  load({{"root", "noParent", "e=1"}, {"lost", "absent", "a=9"}, {"stray", "absent", "a=1\ne=9"}});
  // No root knows "a", so the languages outside the tree are compared. For "e" the root answers,
  // and the 9 of "stray" does not matter.
  EXPECT_EQ(classify("a"), "lost lost stray");
  EXPECT_THAT(classify("e"), testing::StartsWith("root"));
}

TEST_F(WordClassification, CountsItsDoubts) {
  // A word of one letter scores 0.095 times the letter's weight. Of equal hits, "one" has the
  // bonus.
  load({{"two", "noParent", "a=1\ne=1.5\ni=3\no=0.08\nu=0.09\ny=1.02"},
        {"one", "noParent", "a=0.1\ne=1\ni=2.4\no=0.075\nu=0.085\ny=1"}});
  m_options.printVerdicts = true;
  // For "y", 1.02 loses to 1 * 1.01 * 1.01 = 1.0201. For "i" the ratio is at most 3 / 2.4 = 1.25.
  // The average for "u" is 0.09 * 0.095 = 0.00855, and for "o" it is 0.08 * 0.095 = 0.0076.
  const struct {
    const char* word;
    int times;
    const char* printed;
  } cases[] = {
      {"a", 4, "winner language is two            "},
      {"a", 3, "uncertain best guess is        "},
      {"e", 4, "winner language is two "},  // A ratio below 2, and two for the few words.
      {"i", 4, "uncertain"},                // Below 1.3.
      {"i", 5, "winner language is two "},
      {"u", 6, "winner language is two "},  // Also an average below 0.01.
      {"u", 5, "uncertain"},
      {"o", 6, "uncertain"},                // Below 0.008.
      {"y", 6, "winner language is one "},  // By 1.01 squared.
      {"x", 6, "no text in file  (no language) "},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    classify(c.word, c.times);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith(c.printed))
        << c.word << c.times;
  }

  m_options = {};
  m_data->minWords = 7;
  // Too few words make the verdict uncertain, but the best and second languages are still filled
  // in.
  EXPECT_EQ(classify("a", 6), "uncertain two one");
  EXPECT_EQ(classify("a", 7), "two two one");
}

TEST_F(WordClassification, BreaksTiesByTheOrderOfTheListsHashTable) {
  load({{"first", "noParent", "e=1"},
        {"second", "noParent", ""},
        {"third", "noParent", "a=1"},
        {"fourth", "noParent", "a=1"}});
  EXPECT_EQ(classify("a"), "fourth fourth third");
  // Only "first" scores, so second place goes to whichever of the three others comes first in the
  // table.
  EXPECT_EQ(classify("e"), "first first second");
}

TEST_F(WordClassification, RefusesDataThatDoNotFit) {
  EXPECT_EQ(load({{std::string(29, 'n'), "noParent", ""}}), LANG_OK);
  EXPECT_EQ(load({{std::string(30, 'n'), "noParent", ""}}), LANG_E_FAILED);
  EXPECT_EQ(load({{"one", "noParent", ""}}, "unlisted=noParent\n"), LANG_E_FAILED);
  // The limit of 75 is on entries in the list; the repeated name is not refused.
  EXPECT_EQ(load(std::vector<Language>(75, {"one", "noParent", ""})), LANG_OK);
  EXPECT_EQ(load(std::vector<Language>(76, {"one", "noParent", ""})), LANG_E_FAILED);
}

}  // namespace
