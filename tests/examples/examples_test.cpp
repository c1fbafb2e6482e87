/*
 * Runs the example programs NAVRHOST and NAVRPACK as child processes and checks their exit status,
 * output and error text. The first classifies host names and pages given as arguments or on
 * standard input; the second packs a folder into a pattern file. One test joins the two, packing a
 * folder and then classifying with the result. Files live in temporary folders, a fresh pair for
 * each case where leftovers matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "icu_converter.h"
#include "test_files.h"
#include "test_process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(Navrhost, AnswersTheReadmesFirstCommand) {
  const auto [status, out, err] = test::runProgram({NAVRHOST, "http://best-casino-poker.example/"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "http://best-casino-poker.example/\t11\tGambling\t81\t3\n");
  EXPECT_EQ(err, "");
}

TEST(Navrhost, ClassifiesHostNames) {
  // Without a URL argument the program reads one request per line from standard input. The input
  // also covers a CRLF ending, an empty line and a last line without a newline.
  const auto [status, out, err] = test::runProgram({NAVRHOST},
                                                   "http://www.royal-roulette.example/\n"
                                                   "HTTPS://Shop.Lantern.example:443/a?b\r\n"
                                                   "\n"
                                                   "village-football.example\n"
                                                   "http://harbour-news.example/\n"
                                                   "http://verify-login.example/\n"
                                                   "http://www.pottery-classes.example/\n"
                                                   "http://10.0.0.1/casino");
  EXPECT_EQ(status, 0) << err;
  // The pattern must match the whole output, so the empty line may not produce an answer: eight
  // lines in, seven out. The \r in the second set makes sure that the carriage return is not
  // echoed.
  EXPECT_THAT(out, testing::MatchesRegex("[^\t]*\t11\tGambling\t81\t[1-3]\n"
                                         "[^\t\r]*\t58\tShopping\t81\t[1-3]\n"
                                         "[^\t]*\t65\tSports\t81\t[1-3]\n"
                                         "[^\t]*\t46\tNews / Media\t81\t[1-3]\n"
                                         "[^\t]*\t75\tPhishing\t49\t[1-3]\n"
                                         "[^\t]*\t90\tUnrated\t71\t0\n"
                                         "http://10.0.0.1/casino\t90\tUnrated\t71\t0\n"));
}

TEST(Navrhost, ClassifiesPagesThatTheSampleHasNotSeen) {
  // The same text appears in several encodings, so the answer must not depend on how the bytes
  // spell it. Two pages on another subject guard against a classifier that finds a category for
  // everything.
  const struct {
    const char* page;
    const char* charset;
    const char* answer;
  } cases[] = {
      {"football.en", "UTF-8", "65\tSports"},        {"football.de", "UTF-8", "65\tSports"},
      {"football.de", "ISO-8859-1", "65\tSports"},   {"football.ru", "UTF-8", "65\tSports"},
      {"football.ru", "windows-1251", "65\tSports"}, {"football.ja", "UTF-8", "65\tSports"},
      {"football.ja", "Shift_JIS", "65\tSports"},    {"shoes.en", "UTF-8", "58\tShopping"},
      {"bread.en", "UTF-8", "90\tUnrated"},          {"bread.ru", "KOI8-R", "90\tUnrated"},
  };

  const test::TempDir dir;
  for (const auto& [page, charset, answer] : cases) {
    const std::string html = test::readFile(std::string(PAGES "/") + page + ".html");
    // The page is converted to the charset under test before it is written, and each round reuses
    // the file name.
    const std::string file = dir.write("page", example::encode(html, charset));
    // The host name is neutral, so the category has to come from the page. The prefix match leaves
    // the last two columns open.
    EXPECT_THAT(test::runProgram({NAVRHOST, "http://a.example/", file}).out,
                StartsWith(std::string("http://a.example/\t") + answer + '\t'))
        << page << " in " << charset;
  }
}

TEST(Navrhost, GoesOnAfterAFailedRequest) {
  // The first line names a page file after a tab, and that file does not exist. The second has a
  // URL that is too long. Both failures are reported on standard error and turn the exit status to
  // 1, yet b.example is still answered.
  const std::string tooLong = "http://a.example/" + std::string(3000, 'x');
  const auto [status, out, err] = test::runProgram(
      {NAVRHOST}, "http://a.example/\t/no/such/page\n" + tooLong + "\nb.example\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "b.example\t90\tUnrated\t71\t0\n");
  EXPECT_THAT(err, HasSubstr("cannot read /no/such/page: No such file or directory"));
  EXPECT_THAT(err, HasSubstr("cannot add the URL (-301)"));
}

TEST(Navrhost, ShowsTheEnginesReasonForAFailedImport) {
  const test::TempDir dir;
  // The name is that of a pattern file but the content is not, so the import fails and the message
  // has to name the full path.
  dir.write("nvpf01000001.ptn", std::string(4096, 'x'));
  const auto [status, out, err] =
      test::runProgram({NAVRHOST, "--patterns", dir.path(), "a.example"});
  EXPECT_EQ(status, 1);
  EXPECT_THAT(err, HasSubstr("Failed to open pattern file " + dir.file("nvpf01000001.ptn")));
}

TEST(Navrpack, PacksAFolderThatTheEngineImports) {
  const test::TempDir source;
  source.write("options", "# A comment.\nanalyze-timeout 1500\n");
  // The category number 66 links this line to the table files, whose names end in it, and comes
  // back in the answer.
  source.write("domcat/domcat.conf", "NGramParam 3\nAddCategory 66,1,1,1\n");
  source.write("domcat/prob.table.66", "ferry\t20\t0\n");
  source.write("domcat/pre.table.filter.66", "");
  source.write("domcat/post.table.filter.66", "");

  const test::TempDir out;
  EXPECT_EQ(test::runProgram({NAVRPACK, source.path(), "42", out.path()}).out,
            out.file("nvpf01000042.ptn") + '\n');
  // The finished pattern file must be the sole entry, so a temporary file left in the output
  // folder would fail here. Its name carries the version padded to six digits, 42 as 000042.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 1);

  // The confidence is 20 / (20 + 1), above the default threshold of 0.9 for level 3.
  const auto answer =
      test::runProgram({NAVRHOST, "--verbose", "--patterns", out.path(), "ferry.example"});
  EXPECT_EQ(answer.out, "ferry.example\t66\tTravel\t81\t3\n");
  // The timeout from the options file reappears in the engine's log, which shows that options
  // travel through packing and import along with the word table.
  EXPECT_THAT(answer.err, HasSubstr("Option #2 = 1500."));
}

TEST(Navrpack, LeavesNothingBehindWhenItFails) {
  // The versions lie just outside the two ends of the range. The other cases give an option a word
  // where a number belongs, and a folder whose options file holds nothing but a comment.
  const struct {
    const char* options;
    const char* version;
    const char* reason;
  } cases[] = {
      {"scan-mode 2", "0", "version is from 1 to 999999"},
      {"scan-mode 2", "1000000", "version is from 1 to 999999"},
      {"scan-mode two", "1", "not an option and its value: scan-mode two"},
      {"# Nothing.", "1", "holds none of"},
  };

  for (const auto& [options, version, reason] : cases) {
    const test::TempDir source;
    const test::TempDir out;
    source.write("options", options);
    const auto result = test::runProgram({NAVRPACK, source.path(), version, out.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr(reason));
    // The output folder is new for each case, so whatever is found in it was left by this run.
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

}  // namespace
