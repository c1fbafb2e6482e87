/*
 * Drives language detection through its C interface, from loading the data to reading back the
 * words kept for a page. Each test starts with data from the sample files, a handle that converts
 * with ICU, and options for HTML pages. detect() runs one page through them and leaves the answer
 * in m_result and the page's words in the handle. Settings are part of the data files, so a test
 * that changes them has to load the data again.
 */
#include "ml_ldl.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <thread>

#include "allocation_probe.h"
#include "cs_fileset.h"
#include "icu_converter.h"
#include "test_detection_data.h"
#include "test_files.h"

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

using Files = std::map<std::string, std::string>;
using DataOwner = primitives::HandleOwner<LDL_DATA, ml_LDL_releaseData>;
using HandleOwner = primitives::HandleOwner<LDL_HANDLE, ml_LDL_destroy>;

constexpr LDL_OPTIONS kPageOptions = {0, 0, 1, 0, 0, 100};

Files sampleFiles() {
  const test::Members members = test::detectionFiles();
  return {members.begin(), members.end()};
}

cs::FileSetOwner fileSetOf(const Files& files) {
  // The reader ends with this function, so the set has to be read in full during the load.
  test::BlobReader reader(test::packFileSet(files));
  CS_FILESET* set = nullptr;
  EXPECT_EQ(cs_fileset_loadCallback(&set, test::BlobReader::read, &reader), CS_FILESET_OK);
  return cs::FileSetOwner(set);
}

DataOwner load(const Files& files) {
  LDL_DATA* data = nullptr;
  // The file set is a temporary that is gone after this statement, while the data stay in use, so
  // they must not depend on it.
  EXPECT_EQ(ml_LDL_loadDataFromFileSet(fileSetOf(files).get(), &data), LDL_OK);
  return DataOwner(data);
}

HandleOwner createHandle(ENCODING_CONV_FUNC convert = example::convertWithIcu) {
  LDL_HANDLE* handle = nullptr;
  EXPECT_EQ(ml_LDL_create(&handle, convert, nullptr), LDL_OK);
  return HandleOwner(handle);
}

std::string pageOf(const test::LanguageSample& sample, const char* charset = "UTF-8") {
  return example::encode("<html><body><p>"s + sample.utf8 + "</p></body></html>", charset);
}

std::string repeated(std::string_view piece, size_t size) {
  // Only whole pieces are added, so the text may run past size by less than one piece. An empty
  // piece would never end the loop.
  std::string text;
  while (text.size() < size)
    text += piece;
  return text;
}

class Ldl : public testing::Test {
 protected:
  void configure(const std::string& settings) {
    Files files = sampleFiles();
    files["langClass.cfg"] = settings;
    m_data = load(files);
  }

  int detect(std::string_view page, int wantKeywords = 1) {
    return ml_LDL_detect(m_data.get(), page.data(), static_cast<int>(page.size()), m_handle.get(),
                         &m_options, &m_result, wantKeywords);
  }

  // The final language, MERLIX's two names, the verdict and the flags; or the failure.
  std::string answer(std::string_view page) {
    if (const int rc = detect(page); rc != LDL_OK)
      return std::to_string(rc);
    return m_result.language + "|"s + m_result.merlixLanguage + '|' + m_result.encoding + '|' +
           m_result.verdict + '|' + std::to_string(m_result.flags);
  }

  std::string text(decltype(ml_LDL_getKeywords) get) const {
    uint32_t length = 0;
    const char* bytes = get(m_handle.get(), &length);
    // Copied out by length, because the next detection on this handle replaces the words.
    return {bytes, length};
  }

  DataOwner m_data = load(sampleFiles());
  HandleOwner m_handle = createHandle();
  LDL_OPTIONS m_options = kPageOptions;
  LDL_RESULT m_result{};
};

TEST_F(Ldl, FindsLanguageAndEncoding) {
  const struct {
    const test::LanguageSample& sample;
    const char* charset;
    const char* encoding;
  } cases[] = {
      {test::kEnglish, "UTF-8", "us-ascii"},
      {test::kGerman, "UTF-8", "utf-8"},
      {test::kGerman, "windows-1252", "iso-8859-1"},
      {test::kFrench, "ISO-8859-1", "iso-8859-1"},
      {test::kRussian, "UTF-8", "utf-8"},
      {test::kRussian, "windows-1251", "windows-1251"},
      {test::kRussian, "KOI8-R", "koi8"},
      {test::kJapanese, "UTF-8", "utf-8"},
      {test::kJapanese, "EUC-JP", "euc-jp"},
      {test::kJapanese, "Shift_JIS", "shift_jis78"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(detect(pageOf(c.sample, c.charset)), LDL_OK);
    EXPECT_STREQ(m_result.language, c.sample.name) << c.charset;
    EXPECT_STREQ(m_result.encoding, c.encoding) << c.sample.name;
    EXPECT_EQ(m_result.flags, 0);
  }
}

TEST_F(Ldl, SaysWhyThereIsNoLanguage) {
  EXPECT_EQ(answer("<p>the quiet town</p>"), "unknown|european|us-ascii|unknown|128");
  EXPECT_STREQ(m_result.bestLanguage, "english");
  EXPECT_EQ(answer("<p>th ng st</p>"), "unknown|european|us-ascii|notext|128");
  // A page without letters gives MERLIX nothing to name either, and the best language of the page
  // before must not linger.
  EXPECT_EQ(answer("<p>1 2 3 4</p>"), "unknown|||unknown|2");
  EXPECT_STREQ(m_result.bestLanguage, "");

  // The text ends at a NUL, so the first page is as empty as the one that holds nothing but an
  // image.
  for (const std::string& page : {"\0text"s, "<html><body><img src=a></body></html>"s}) {
    EXPECT_EQ(detect(page), LDL_E_NO_TEXT);
    EXPECT_EQ(m_result.flags, 1);
    EXPECT_STREQ(m_result.language, "");
  }
}

TEST_F(Ldl, KeepsThePagesWords) {
  ASSERT_EQ(detect("<title>Top:Ten 2024</title>"
                   "<meta name=keywords content='Zoo, ox, CAF\xC9, a/b.c, zoo, mp3'>"
                   "<img alt='Red car9x'><img ALT=bus><img alt='Red car9x'>"
                   "<script>hidden words</script><p>Visit www.Example.de/x42 or:else</p>"),
            LDL_OK);
  // Keywords come out sorted, in lower case and with '#' for each digit. "ox" is too short to be
  // kept, and "zoo" stands twice because repeats are kept.
  EXPECT_EQ(text(ml_LDL_getKeywords), "a/b.c\ncaf\xE9\nmp#\nzoo\nzoo\n");
  // The title comes first, then the alt texts in sorted order, which puts "bus" before the earlier
  // "Red car9x", then the visible text. A colon splits "Top:Ten" in the title but not "or:else" in
  // the body.
  EXPECT_EQ(text(ml_LDL_getParsedText),
            "top\nten\n####\nbus\nred\ncar#x\nred\ncar#x\nvisit\nwww\nexample\nde/x##\nor:else\n");

  ASSERT_EQ(detect("<title>other</title>words", 0), LDL_OK);
  EXPECT_EQ(text(ml_LDL_getKeywords) + text(ml_LDL_getParsedText), "");
}

TEST_F(Ldl, TakesShortInputAndPlainTextAsTheyAre) {
  // Nine bytes are taken as plain text, so the tag's name becomes a word. With one byte more the
  // page is parsed as HTML.
  detect("<div>abcd");
  EXPECT_EQ(text(ml_LDL_getParsedText), "div\nabcd\n");
  detect("<div>abcde");
  EXPECT_EQ(text(ml_LDL_getParsedText), "abcde\n");
  m_options.parseHtml = 0;
  detect("<div>abcde\0more"s);
  EXPECT_EQ(text(ml_LDL_getParsedText), "div\nabcde\n");
}

TEST_F(Ldl, TrustsAStatedCharsetOnlyWhenTold) {
  const std::string meta =
      "<meta http-equiv=Content-Type content='text/html; charset=WINDOWS-1250'>";
  configure("useStatedCharset=yes\n");
  EXPECT_EQ(answer(meta + test::kEnglish.utf8), "english|european|us-ascii|english|0");

  configure("useStatedCharset=1\n");
  // The names that belong to the stated charset replace what the bytes would suggest, while the
  // verdict still comes from the words.
  EXPECT_EQ(answer(meta + test::kEnglish.utf8), "x|x|x|english|0");
  EXPECT_EQ(answer(meta + "few words"), "unknown|x|x|unknown|2");
  EXPECT_EQ(answer(pageOf(test::kEnglish)), "english|european|us-ascii|english|0");
}

TEST_F(Ldl, FollowsTheConfiguration) {
  configure("use_russian=0\n");
  detect(pageOf(test::kRussian));
  EXPECT_STRNE(m_result.merlixLanguage, "russian");

  // Eight words are too few by default.
  EXPECT_EQ(answer("they walked through the quiet town with children"),
            "unknown|european|us-ascii|unknown|128");

  // The limit is never below 50: all the English words are examined, and none of the French.
  configure("max_words_to_use=10\n");
  // The 20 times "zz" and 30 times "weather" fill the 50 words exactly, and 500 French words
  // follow.
  detect(repeated("zz ", 3 * 20) + repeated("weather ", 8 * 30) + repeated("voulaient ", 5000));
  EXPECT_STREQ(m_result.verdict, "english");
}

TEST_F(Ldl, FollowsTheOptions) {
  const std::string lateJapanese = repeated("0 ", 300) + test::kJapanese.utf8;
  detect(lateJapanese);
  EXPECT_STREQ(m_result.merlixLanguage, "japanese");
  // ASCII that is kept uses up the cap: 300 bytes of zeros and spaces come first, so the Japanese
  // text is not reached until an extractCap of -1 lifts the limit.
  m_options.keepAscii = 1;
  detect(lateJapanese);
  EXPECT_STREQ(m_result.merlixLanguage, "");
  m_options.extractCap = -1;
  detect(lateJapanese);
  EXPECT_STREQ(m_result.merlixLanguage, "japanese");

  m_options.europeanOnly = 1;
  EXPECT_EQ(answer(pageOf(test::kGerman)), "german|european|utf-8|german|0");
  EXPECT_EQ(answer(pageOf(test::kRussian)), "russian|russian|utf-8||0");
}

TEST_F(Ldl, PrintsOnlyWhenAsked) {
  const auto printed = [this] {
    testing::internal::CaptureStdout();
    detect("<b>the town zz</b>");
    return testing::internal::GetCapturedStdout();
  };
  EXPECT_EQ(printed(), "");

  m_options.printInput = 1;
  EXPECT_EQ(printed(),
            "\n\n======================== input summary =========================\n"
            "detagged output =================\n\n\n\nthe town zz\n"
            "\n============= end output =============\n\n\nnWordsEuro=3    ratio=   5.5\n");

  m_options.wordClassifierDebug = 1;
  EXPECT_THAT(printed(), testing::AllOf(HasSubstr("the \ntown \n"), HasSubstr("score = "),
                                        HasSubstr("_town_ counts=  1 P=1.000000 lng=")));
}

TEST_F(Ldl, RefusesBadArguments) {
  LDL_DATA* data = m_data.get();
  LDL_HANDLE* handle = m_handle.get();
  // An arbitrary mark, checked below to show that refused calls leave the result alone.
  m_result.flags = 77;
  EXPECT_EQ(ml_LDL_detect(nullptr, "a", 1, handle, &m_options, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, nullptr, 1, handle, &m_options, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, "a", 0, handle, &m_options, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, "a", -1, handle, &m_options, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, "a", 1, nullptr, &m_options, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, "a", 1, handle, nullptr, &m_result, 1), -1);
  EXPECT_EQ(ml_LDL_detect(data, "a", 1, handle, &m_options, nullptr, 1), -1);
  EXPECT_EQ(m_result.flags, 77);
  EXPECT_EQ(ml_LDL_getParsedText(nullptr, nullptr), nullptr);
  EXPECT_EQ(ml_LDL_getKeywords(nullptr, nullptr), nullptr);
  EXPECT_EQ(ml_LDL_create(&handle, nullptr, nullptr), -1);
  EXPECT_EQ(ml_LDL_loadDataFromFileSet(nullptr, &data), -101);

  // Both are taken from their owners first, which would otherwise release them a second time. The
  // second round expects -1 for pointers that the first has already dealt with.
  data = m_data.release();
  handle = m_handle.release();
  for (const int expected : {1, -1}) {
    EXPECT_EQ(ml_LDL_releaseData(&data), expected);
    EXPECT_EQ(ml_LDL_destroy(&handle), expected);
  }
}

TEST_F(Ldl, NamesThePartOfTheDataThatIsEmptyOrMissing) {
  const struct {
    const char* file;
    int fromFileSet;
    int fromDirectory;
  } cases[] = {{"langFileList", -101, -101}, {"german.tokens", -101, -101},
               {"langFamilies", -101, -101}, {"langStopWordsList", -101, 1},
               {"featlist.dat", -102, -102}, {"languageAlphabit.dat", -102, -102},
               {"model.dat", -102, -102},    {"langClass.cfg", -103, -103}};
  for (const auto& c : cases) {
    Files files = sampleFiles();
    // Each file is first emptied, then removed. An empty stop word list loads, and a missing one
    // is accepted from a directory but not from a file set.
    files[c.file].clear();
    LDL_DATA* data = nullptr;
    if (c.file == "langStopWordsList"s)
      load(files);
    else
      EXPECT_EQ(ml_LDL_loadDataFromFileSet(fileSetOf(files).get(), &data), c.fromFileSet) << c.file;

    files.erase(c.file);
    const test::TempDir directory;
    for (const auto& [name, content] : files)
      directory.write(name, content);

    EXPECT_EQ(ml_LDL_loadDataFromFileSet(fileSetOf(files).get(), &data), c.fromFileSet) << c.file;
    EXPECT_EQ(ml_LDL_loadDataFromFiles(directory.path().c_str(), &data), c.fromDirectory) << c.file;
    m_data.reset(data);
    // After a failed load the pointer is still null, and detection without data answers -1.
    EXPECT_EQ(answer(pageOf(test::kGerman)), data ? "german|european|utf-8|german|0" : "-1");
  }
}

TEST_F(Ldl, SharesDataAcrossThreadsAndRemembersNoPage) {
  const auto describe = [this](LDL_HANDLE* handle, const std::string& page) {
    LDL_RESULT result;
    ml_LDL_detect(m_data.get(), page.data(), static_cast<int>(page.size()), handle, &kPageOptions,
                  &result, 1);
    // The six names are compared as raw bytes, so whatever follows a terminator has to match too.
    return std::string(reinterpret_cast<char*>(&result), 6 * kLdlNameSize) +
           ml_LDL_getParsedText(handle, nullptr) + ml_LDL_getKeywords(handle, nullptr);
  };
  // This page breaks off inside a script. A handle that kept its parser's state would lose the
  // text of the next page.
  std::vector<std::string> pages = {"<meta name=keywords content=one><img alt=two>three<script>"};
  std::vector<std::string> fresh;
  for (const test::LanguageSample& sample : test::kLanguageSamples)
    pages.push_back(pageOf(sample));
  for (const std::string& page : pages)
    fresh.push_back(describe(createHandle().get(), page));

  // Declared last because the threads use the locals above by reference: a jthread joins when it
  // is destroyed, and this vector is destroyed before them. The steps take each thread through the
  // pages in a different order.
  std::vector<std::jthread> threads;
  for (size_t step : {1, 5, 7}) {
    threads.emplace_back([&, step] {
      const HandleOwner handle = createHandle();
      for (size_t i = 0; i < 12 * step; i += step)
        EXPECT_EQ(describe(handle.get(), pages[i % pages.size()]), fresh[i % pages.size()]);
    });
  }
}

TEST_F(Ldl, DoesWithoutAConverterThatFailsOrLies) {
  // The first converter reports failure, the second returns 0 without writing anything, and the
  // third also raises the length by two. The language still comes from the words, and only
  // MERLIX's names stay empty.
  const ENCODING_CONV_FUNC converters[] = {
      [](auto, auto, auto, auto, auto, auto, auto) { return -1; },
      [](auto, auto, auto, auto, auto, auto, auto) { return 0; },
      [](auto, auto, auto, auto, auto, auto length, auto) { return *length += 2, 0; }};
  for (const ENCODING_CONV_FUNC convert : converters) {
    m_handle = createHandle(convert);
    EXPECT_EQ(answer(pageOf(test::kFrench)), "french|||french|0");
  }
}

TEST_F(Ldl, ReportsEachFailedAllocationAndNeedsNoneOnceWarm) {
  const cs::FileSetOwner set = fileSetOf(sampleFiles());
  const std::string page =
      "<title>one</title><meta name=keywords content=two><img alt=three>" + pageOf(test::kEnglish);

  // Loading allocates for every n-gram, so only some of those are failed.
  for (size_t n = 0;; n += 1 + n / 16) {
    LDL_DATA* data = nullptr;
    const test::AllocationProbe probe(n);
    const int rc = ml_LDL_loadDataFromFileSet(set.get(), &data);
    const DataOwner owner(data);
    // Nothing failed, so n lies past the last allocation and the loop is done.
    if (!probe.hasFailed())
      break;
    EXPECT_EQ(rc, LDL_E_NO_MEMORY) << n;
  }

  for (size_t n = 0;; ++n) {
    // Each round needs a cold handle, and the old one has to go before the probe starts counting.
    m_handle.reset();
    {
      const test::AllocationProbe probe(n);
      LDL_HANDLE* handle = nullptr;
      const int created = ml_LDL_create(&handle, example::convertWithIcu, nullptr);
      m_handle.reset(handle);
      const int rc = created == LDL_OK ? detect(page) : created;
      if (!probe.hasFailed())
        break;
      EXPECT_EQ(rc, LDL_E_NO_MEMORY) << n;
    }
    // The probe is gone by now. A handle that ran out of memory in the middle of a page has to
    // work normally on the next call.
    if (m_handle) {
      EXPECT_EQ(answer(page), "english|european|us-ascii|english|0") << n;
    }
  }

  // The loop ended with a round in which nothing failed, so the handle has already seen this very
  // page and its buffers have the size they need.
  const test::AllocationProbe probe;
  EXPECT_EQ(detect(page), LDL_OK);
  EXPECT_EQ(probe.count(), 0U);
}

}  // namespace
