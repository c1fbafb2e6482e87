/*
 * Runs the page classifier end to end: a set of in-memory files is packed and loaded as a pattern,
 * a context is created with a converter callback, and pages are classified with both. The fixture
 * starts from a working set, and a test edits `m_files`, reloads and classifies again. The
 * converter consults `m_conversion` on each call, so a test can replace what the scanner reads or
 * make it fail without a new context. Results stay in `m_result` between calls, which lets tests
 * see what a failed call leaves behind.
 */
#include "krvncat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>

#include "allocation_probe.h"
#include "cs_korvan.h"
#include "icu_converter.h"
#include "test_detection_data.h"
#include "test_files.h"
#include "test_model.h"

using namespace std::string_literals;

namespace {

using Files = std::map<std::string, std::string>;
using PatternOwner = primitives::HandleOwner<KRVNCAT_PATTERN, krvncat_releasePtn>;
using ContextOwner = primitives::HandleOwner<KRVNCAT_CONTEXT, krvncat_destroyContext>;

// "Poker" stands in the keywords, so it counts as KEY_poker and not as HTM_poker.
const std::string kEnglishPage =
    "<meta name=keywords content='Poker, town'><p>"s + test::kEnglish.utf8;
// Only the first keywords tag should count, whatever its case: a hit on the description's 学校 or
// the later 天気 as KEY_ features would shift the expected score.
const std::string kJapanesePage =
    "<meta name=description content=学校><META NAME=Keywords content=野球場>"
    "<meta name=keywords content=天気><p>"s +
    test::kJapanese.utf8;

// A model whose scores, in ten-thousandths, are the same for every page.
std::string constantModel(std::vector<test::Model::Category> categories) {
  return test::Model{{}, std::move(categories)}.file();
}

// Converts with ICU, but for the scanner does as `userData` says.
using Conversion = std::function<int(char* output, uint32_t* length)>;

// `userData` points to the fixture's `m_conversion`. Only conversions to UTF-32LE, which the
// scanner asks for, are diverted; the detector's go to ICU, so the language is still found from
// the real page.
int convert(const char* from, const char* to, const char* input, uint32_t inputLength, char* output,
            uint32_t* length, void* userData) {
  if (const auto& special = *static_cast<Conversion*>(userData); special && !strcmp(to, "UTF-32LE"))
    return special(output, length);
  return example::convertWithIcu(from, to, input, inputLength, output, length, nullptr);
}

class Krvncat : public testing::Test {
 protected:
  Krvncat() {
    for (const auto& [name, content] : test::detectionFiles())
      m_files[name] = content;
    m_files["krvncat.conf"] =
        "LangUncert English,0.25\nLangUncert japanese,2\nLangUncert russian,0\n"
        "SupportedPageExt .HTML\nSupportedPageExt .c\n";
    // Without features the score is the constant alone: 30000 ten-thousandths give 3.
    m_files["English.krvn"] = m_files["russian.krvn"] = constantModel({{65, {30000}}});
    // The first number is the constant and the other six are weights in feature order, which are
    // subtracted, so negative weights raise the score. The distinct sizes make each feature's
    // share visible in the sum.
    m_files["japanese.krvn"] =
        test::Model{{"HTM_公園", "HTM_天気", "HTM_子供", "KEY_天気", "KEY_学校", "KEY_野球"},
                    {{65, {1000, -2000, -400, -80, -16, -3, -5000}}},
                    2}
            .file();
    // 子供 has a weight in the model but is left out of the dictionary.
    m_files["japanese.dict"] = "公園\n天気\n学校\n野球\n";
    EXPECT_EQ(load(), KRVNCAT_OK);
    EXPECT_EQ(createContext(), KRVNCAT_OK);
  }

  int load(test::BlobReader& reader) {
    KRVNCAT_PATTERN* pattern = nullptr;
    const int rc = krvncat_loadPtn(&pattern, test::BlobReader::read, &reader);
    // Ownership is taken whatever the return code, so a failed load replaces the earlier pattern,
    // and tests can check that it handed out nothing.
    m_pattern.reset(pattern);
    return rc;
  }

  // Packs `m_files` afresh; edits to the map have no effect until this is called.
  int load() {
    test::BlobReader reader(test::packFileSet(m_files));
    return load(reader);
  }

  int createContext() {
    KRVNCAT_CONTEXT* context = nullptr;
    // The context keeps the address of `m_conversion`, which is declared before `m_context` and
    // therefore outlives it.
    const int rc = krvncat_createContext(&context, convert, &m_conversion);
    m_context.reset(context);
    return rc;
  }

  int classify(std::string_view page) {
    const KRVNCAT_PAGE_INFO info = {"http://host/", 0, page.data(),
                                    static_cast<uint32_t>(page.size())};
    const int rc = krvncat_classifyPage(m_context.get(), m_pattern.get(), &info, &m_result);
    EXPECT_EQ(m_result.code, rc);
    return rc;
  }

  // Has the scanner read `page`, whatever the detector saw.
  void scanInstead(std::string_view page) {
    // On entry `*length` is the room in bytes and caps the copy; on return it is the number of
    // bytes written.
    m_conversion = [units = example::encode(page, "UTF-32LE")](char* output, uint32_t* length) {
      *length = units.copy(output, *length);
      return 0;
    };
  }

  Files m_files;
  Conversion m_conversion;
  PatternOwner m_pattern;
  ContextOwner m_context;
  KRVNCAT_RESULT m_result{};
  const KRVNCAT_CATEGORY_ITEM& m_best = m_result.items[0];
};

TEST_F(Krvncat, ScoresAWordDelimitedPageWithAModelFromTraining) {
  const test::TempDir dir;
  // A feature's number is its line in this file: KEY_poker is 1 and HTM_the is 4. The score files
  // below refer to these numbers.
  dir.write("vocab.map", "KEY_poker\t\nHTM_weather\t\nHTM_poker\t\nHTM_the\t\nKEY_weather\t\n");
  dir.write("train.46_news.scores", "\nmodel->b\t10000\n2\t-5000\n");
  dir.write("train.11_bets.scores", "\nmodel->b\t5000\n1\t-30000\n3\t1\n4\t5000\n5\t2\n");
  CS_KORVAN_MODEL model;
  ASSERT_EQ(CS_KORVAN_loadRawModel(&model, 0, "english", 0, 1, 2, 4,
                                   dir.write("list", "46_news\n11_bets\n").c_str(),
                                   dir.path().c_str(), nullptr),
            0);
  CS_KORVAN_dumpPattern(&model, dir.file("model").c_str());
  CS_KORVAN_freePattern(&model);
  m_files["English.krvn"] = test::readFile(dir.file("model"));
  ASSERT_EQ(load(), KRVNCAT_OK);

  // The scanner's conversion would now fail, so success shows that a us-ascii page is read without
  // it.
  m_conversion = [](char*, uint32_t*) { return -1; };
  // Set beforehand to show that classifying leaves this field alone.
  m_result.items[0].reserved = 7;
  ASSERT_EQ(classify(kEnglishPage), KRVNCAT_OK);
  EXPECT_EQ(std::string(m_result.language, m_result.languageLength), "English");
  EXPECT_EQ(std::string(m_result.encoding, m_result.encodingLength), "us-ascii");
  ASSERT_EQ(m_result.count, 1);
  EXPECT_EQ(m_best.category, 11);
  EXPECT_STREQ(m_best.description, "Gambling");
  EXPECT_EQ(m_best.reserved, 7U);
  // The constant 0.5, less 0.5 for HTM_the, less -3 for KEY_poker. The weights 1 and 2 of the two
  // other features would show in this exact comparison if they were hit.
  EXPECT_EQ(m_best.score, 0.5 - 0.5 + 3);
  EXPECT_EQ(m_best.threshold, 0.25);
  // With a margin m = 3 - 0.25 = 2.75 over the uncertainty score, the confidence is (m + 1) / (m +
  // 2), about 0.79. That is just under the default high threshold of 0.8, hence level 2.
  EXPECT_EQ(m_best.confidence, 3.75 / 4.75);
  EXPECT_EQ(m_best.confidenceLevel, 2);
}

TEST_F(Krvncat, ScoresASegmentedPageInAnyEncoding) {
  // The constant, then HTM_公園, HTM_天気 and KEY_野球, the last found inside 野球場.
  const double score = 0.1 + 0.2 + 0.04 + 0.5;
  for (const char* charset : {"UTF-8", "EUC-JP", "Shift_JIS"}) {
    ASSERT_EQ(classify(example::encode(kJapanesePage, charset)), KRVNCAT_OK) << charset;
    EXPECT_STREQ(m_result.language, "japanese");
    EXPECT_EQ(m_best.score, score);
    // The score 0.84 is 1.16 below the uncertainty of 2, and for a negative margin m the
    // confidence is 1 / (2 - m).
    EXPECT_DOUBLE_EQ(m_best.confidence, 1 / 3.16);
    EXPECT_EQ(m_best.confidenceLevel, 1);
  }
}

TEST_F(Krvncat, SelectsCandidatesOneByOne) {
  // All limits are strict. In the third case the second category's gap of 0.5 equals its limit and
  // it is skipped, yet the third is still tried: its gap of 0.75 is below 1. In the fourth all
  // margins are 0.5, which is not above the second item's default limit of 0.5 but is above 0.4. A
  // score of 3 gives the confidence 3 / 4, which does not exceed a threshold of 0.75. The first
  // case shows that no fourth item is reported, though its gap of 0.0009 is small enough.
  const struct {
    const char* settings;
    std::vector<test::Model::Category> categories;
    int rc;
    const char* items;  // Code and level.
  } cases[] = {
      // The uncertainty score is 1.
      {"", {{1, {30000}}, {2, {29995}}, {3, {29992}}, {4, {29991}}}, 1, "1/2 2/2 3/2 "},
      {"", {{1, {20000}}, {2, {30000}}}, 1, "2/2 "},
      {"SecondBestScoreDelta 0.5\nThirdBestScoreDelta 1",
       {{1, {30000}}, {2, {25000}}, {3, {22500}}},
       1,
       "1/2 3/2 "},
      {"DeltaAboveUncertainThird 0.4", {{1, {15000}}, {2, {15000}}, {3, {15000}}}, 1, "1/2 3/2 "},
      {"", {{1, {30000}}, {100, {30000}}, {-5, {30000}}}, 1, "1/2 "},
      {"", {{100, {30000}}, {2, {30000}}}, -402, "100/2 2/2 "},
      {"ConfidenceLevelThresholdHigh 0.7", {{1, {30000}}}, 1, "1/3 "},
      {"ConfidenceLevelThresholdHigh 0.75", {{1, {30000}}}, 1, "1/2 "},
      {"", {{1, {10000}}}, 1, "1/1 "},
      {"", {{1, {-10000}}}, -402, ""},
      {"", {}, -402, ""},
  };
  // Code 100 is dropped as a runner-up, but as the best category it turns the return code into
  // -402 while the items stay listed. A score of -1 gives the confidence 1 / 4, not above the low
  // threshold of 0.25, so nothing is listed.
  for (const auto& c : cases) {
    m_files["krvncat.conf"] = "LangUncert English,1\nSupportedPageExt .c\n"s + c.settings;
    m_files["English.krvn"] = constantModel(c.categories);
    ASSERT_EQ(load(), KRVNCAT_OK);
    EXPECT_EQ(classify(kEnglishPage), c.rc) << c.items;
    std::string items;
    for (const auto& item : std::span(m_result.items, m_result.count))
      items += std::to_string(item.category) + '/' + std::to_string(item.confidenceLevel) + ' ';
    EXPECT_EQ(items, c.items) << c.settings;
  }
}

TEST_F(Krvncat, ReportsTheOnlyCategoryOnce) {
  m_files["krvncat.conf"] = "LangUncert English,-2\nSupportedPageExt .c\n";
  // The score -0.5 beats the uncertainty of -2 by 1.5, enough for a runner-up too, so the category
  // must be kept out of the second place because it already holds the first.
  m_files["English.krvn"] = constantModel({{65, {-5000}}});
  ASSERT_EQ(load(), KRVNCAT_OK);
  ASSERT_EQ(classify(kEnglishPage), KRVNCAT_OK);
  EXPECT_EQ(m_result.count, 1);
}

TEST_F(Krvncat, AnswersAlikeFromAFreshAndAUsedContext) {
  for (const bool isUsed : {false, true}) {
    for (const auto& [page, rc] : {std::pair{"一二三<meta name=keywords content=野球>", 1},
                                   {"一二三<meta name=keywords content=a>", -400},
                                   {"<p>", -400}}) {
      // Back to ICU, so that the warm-up below really scans the whole Japanese page and leaves its
      // words in the context.
      m_conversion = nullptr;
      ASSERT_EQ(createContext(), KRVNCAT_OK);
      if (isUsed)
        classify(kJapanesePage);
      scanInstead(page);
      EXPECT_EQ(classify(kJapanesePage), rc) << page;
    }
    // The two -400 answers leave the items alone, so this is the last successful score: the
    // warm-up page's in a used context, the first short page's in a fresh one.
    EXPECT_EQ(m_best.score, isUsed ? 0.1 + 0.2 + 0.04 + 0.5 : 0.1 + 0.5);
  }
}

TEST_F(Krvncat, DistrustsTheConverter) {
  // None of these writes anything.
  const size_t room = 4 * kJapanesePage.size();
  const struct {
    int result;
    size_t length;
    int rc;
  } cases[] = {{1, room, -213}, {0, room + 1, -213}, {0, room, -400}, {0, 3, -221}};
  // A nonzero result or a length beyond the room is a failed conversion, and 3 bytes do not make a
  // UTF-32 unit. The good run before each case fills the buffers, so -400 for a full length with
  // nothing written shows that the old text is not scored again.
  for (const auto& c : cases) {
    m_conversion = nullptr;
    ASSERT_EQ(classify(kJapanesePage), KRVNCAT_OK);
    m_conversion = [&](char*, uint32_t* length) {
      EXPECT_EQ(*length, room);
      *length = c.length;
      return c.result;
    };
    EXPECT_EQ(classify(kJapanesePage), c.rc);
    // This count is left from the successful call.
    EXPECT_EQ(m_result.count, 1);
  }
}

TEST_F(Krvncat, SaysWhyAPageHasNoModel) {
  EXPECT_EQ(classify("<html><body></body></html>"), -202);
  EXPECT_EQ(classify("<p>1 2 3 4</p>"), -203);
  // The configuration has no entry for German.
  EXPECT_EQ(classify(test::kGerman.utf8), -204);
  // Even without a page the code is stored in the result.
  EXPECT_EQ(krvncat_classifyPage(m_context.get(), m_pattern.get(), nullptr, &m_result), -1);
  EXPECT_EQ(m_result.code, -1);
}

TEST_F(Krvncat, ChecksFileTypes) {
  // The configured ".HTML" and ".c" match in either case, but only as a whole.
  const std::pair<std::string_view, int> cases[] = {{".html", 1},     {".C", 1},   {".htm", -301},
                                                    {".htmlx", -301}, {".", -300}, {"", -1}};
  for (const auto& [extension, rc] : cases)
    EXPECT_EQ(krvncat_checkFileType(m_pattern.get(), extension.data(), extension.size()), rc);
}

TEST_F(Krvncat, NamesTheMemberThatIsMissingOrEmpty) {
  // Each name is followed by the code for a missing member and the code for an empty one. An empty
  // krvncat.conf gives 0, and even then no pattern may be handed out.
  const std::tuple<const char*, int, int> cases[] = {
      {"krvncat.conf", -110, 0},    {"russian.krvn", -120, -121}, {"japanese.dict", -130, -131},
      {"langFileList", -142, -142}, {"model.dat", -143, -143},    {"langClass.cfg", -143, -143}};
  const Files whole = m_files;
  for (const auto& [name, whenMissing, whenEmpty] : cases) {
    // Restores the full set so that each round has a single fault.
    m_files = whole;
    m_files.erase(name);
    EXPECT_EQ(load(), whenMissing) << name;
    m_files[name] = "";
    EXPECT_EQ(load(), whenEmpty) << name;
    EXPECT_EQ(m_pattern, nullptr);
  }
  test::BlobReader cutOff(test::packFileSet(whole).substr(0, 1000));
  EXPECT_EQ(load(cutOff), -100);
}

TEST_F(Krvncat, AllocatesNothingOnceWarm) {
  std::string page = kJapanesePage;
  while (page.size() < 100000)
    page += "<a href=x>天気 学校 word</a>";
  for (const std::string& content : {page, kEnglishPage}) {
    // The first run grows the context's buffers to fit this page; the second must manage with
    // them.
    ASSERT_EQ(classify(content), KRVNCAT_OK);
    const test::AllocationProbe probe;
    classify(content);
    EXPECT_EQ(probe.count(), 0U);
  }
}

TEST_F(Krvncat, RecoversFromAnyFailedAllocation) {
  // Repeats `call` with a later allocation failing each time, until a run ends before reaching the
  // chosen one; that run's result is returned.
  const auto failEach = [](auto call, auto check) {
    for (size_t failAt = 0;; ++failAt) {
      std::optional<test::AllocationProbe> probe(failAt);
      const int rc = call();
      if (!probe->hasFailed())
        return rc;
      // Ends the probe first, because `check` needs working allocations.
      probe.reset();
      check(rc);
    }
  };
  const auto expectFailure = [](int rc) { EXPECT_LT(rc, 0); };

  // The detector's data come last, and have their own test.
  m_files.erase("langFileList");
  // Packed once, outside the probe, so that only the loader's own allocations fail; each attempt
  // must rewind it.
  test::BlobReader reader(test::packFileSet(m_files));
  // Each `load` replaces `m_pattern`, so the good pattern is set aside for the classification
  // below.
  PatternOwner whole = std::move(m_pattern);
  // With langFileList gone, a run without a failed allocation ends in -142, not in success.
  EXPECT_EQ(failEach([&] { return reader.rewind(), load(reader); }, expectFailure), -142);
  m_pattern = std::move(whole);
  EXPECT_EQ(failEach([&] { return createContext(); }, expectFailure), KRVNCAT_OK);

  std::string page = kJapanesePage;
  while (page.size() < 50000)
    page += " a_b";
  const auto expectRecovery = [&](int) {
    // The context that just failed must classify correctly without being recreated.
    EXPECT_EQ(classify(page), KRVNCAT_OK);
    EXPECT_EQ(m_best.score, 0.1 + 0.2 + 0.04 + 0.5);
    // That recovery has warmed the context, which would then allocate nothing and end the loop
    // early; a new one makes the next attempt allocate again.
    createContext();
  };
  EXPECT_EQ(failEach([&] { return classify(page); }, expectRecovery), KRVNCAT_OK);
}

}  // namespace
