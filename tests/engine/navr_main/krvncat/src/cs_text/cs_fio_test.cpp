/*
 * Exercises the file helpers on real files: reading and writing whole files, stream sizes,
 * timestamps, directories and path building. The fixture makes a temporary directory the working
 * directory, so the tests can use short relative names. Failures are checked by the logged
 * message, which carries the path and the system's reason.
 */
#include "cs_fio.h"

#include <utime.h>

#include <filesystem>

#include "cs_error_log.h"
#include "owners.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Works inside a fresh directory.
class CsFio : public testing::Test {
 protected:
  CsFio() { fs::current_path(dir.path()); }
  // Leaves the temporary directory before the member `dir` is destroyed.
  ~CsFio() override { fs::current_path(start); }

  const fs::path start = fs::current_path();
  const test::TempDir dir;
};

TEST_F(CsFio, WritesAppendsAndReadsBack) {
  // The last argument picks the mode: 1 appends, while 0 and 0x100 both replace the content, so
  // being nonzero is not enough to append.
  EXPECT_EQ(CS_FIO_mem2File("old text", 8, "f", 0), CS_TEXT_OK);
  EXPECT_EQ(CS_FIO_mem2File("a\0b", 3, "f", 0x100), CS_TEXT_OK);
  EXPECT_EQ(CS_FIO_mem2File("c", 1, "f", 1), CS_TEXT_OK);

  char* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(CS_FIO_readFileToMem("f", &data, &size), CS_TEXT_OK);
  // Takes the buffer now, since the next read overwrites `data`.
  const primitives::MallocOwner<char> owner(data);
  EXPECT_EQ(std::string(data, size), std::string("a\0bc", 4));

  dir.write("empty", "");
  // An empty file is a success with a null buffer, so callers must not take null for a failure.
  EXPECT_EQ(CS_FIO_readFileToMem("empty", &data, &size), CS_TEXT_OK);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);

  EXPECT_CS_FAILURE(CS_FIO_readFileToMem("no", &data, &size),
                    "open file failed: no: No such file or directory");
  // On Linux, writing to this device fails as if the disk were full.
  EXPECT_CS_FAILURE(CS_FIO_mem2File("x", 1, "/dev/full", 0),
                    "write file failed: /dev/full: No space left on device");
}

TEST_F(CsFio, MeasuresAStreamBeyondFourGibibytes) {
  // Above 2^32, so a size held in 32 bits would wrap to 705032704. The file is sparse and takes up
  // hardly any disk space.
  constexpr int64_t kSize = 5'000'000'000;
  fs::resize_file(dir.write("sparse", "ab"), kSize);
  // Any non-null stream will do; it shows that a failed open resets the pointer.
  FILE* file = stdin;
  EXPECT_EQ(CS_FIO_openFP("no", "r", &file), CS_TEXT_E_FAILED);
  EXPECT_EQ(file, nullptr);
  ASSERT_EQ(CS_FIO_openFP("sparse", "rb", &file), CS_TEXT_OK);

  EXPECT_EQ(fgetc(file), 'a');
  // With 1 the read position is restored, so the next character is 'b'; with 0 the stream is left
  // at its end.
  EXPECT_EQ(CS_FIO_getSizeByFP(file, 1), kSize);
  EXPECT_EQ(fgetc(file), 'b');
  EXPECT_EQ(CS_FIO_getSizeByFP(file, 0), kSize);
  EXPECT_EQ(fgetc(file), EOF);
  EXPECT_EQ(CS_FIO_closeFP(file), CS_TEXT_OK);

  char* data = nullptr;
  uint32_t size = 0;
  // The size is returned in 32 bits, so such a file is refused.
  EXPECT_CS_FAILURE(CS_FIO_readFileToMem("sparse", &data, &size), "get file size failed: sparse");
}

TEST_F(CsFio, TouchCreatesAFileOrRenewsItsTimes) {
  EXPECT_EQ(CS_FIO_getTimeByName("f", nullptr, nullptr, nullptr), CS_TEXT_E_FAILED);
  EXPECT_EQ(CS_FIO_touch("f"), CS_TEXT_OK);
  EXPECT_EQ(test::readFile("f"), "");

  dir.write("f", "kept");
  // Times far in the past make the renewal visible without waiting.
  const utimbuf old{.actime = 1000, .modtime = 2000};
  utime("f", &old);
  time_t modified = 0;
  time_t accessed = 0;
  CS_FIO_getTimeByName("f", nullptr, &modified, &accessed);
  EXPECT_EQ(modified, 2000);
  EXPECT_EQ(accessed, 1000);

  EXPECT_EQ(CS_FIO_touch("f"), CS_TEXT_OK);
  CS_FIO_getTimeByName("f", nullptr, &modified, nullptr);
  EXPECT_GT(modified, 2000);
  EXPECT_EQ(test::readFile("f"), "kept");
}

TEST_F(CsFio, MakesADirectoryUnlessAFileIsInTheWay) {
  EXPECT_EQ(CS_FIO_isDirExist("d"), 0);
  EXPECT_EQ(CS_FIO_makeDir("d", 0700), CS_TEXT_OK);
  // An existing directory counts as success; only something else of that name is an error.
  EXPECT_EQ(CS_FIO_makeDir("d", 0700), CS_TEXT_OK);
  EXPECT_EQ(CS_FIO_isDirExist("d"), 1);

  dir.write("f", "");
  EXPECT_CS_FAILURE(CS_FIO_makeDir("f", 0700), "make directory failed: f: File exists");
}

TEST(CsFioPath, SplitsAndEndsPaths) {
  EXPECT_STREQ(CS_FIO_getFileFromPath("/a/b.c"), "b.c");
  EXPECT_STREQ(CS_FIO_getFileFromPath("a/"), "");
  EXPECT_STREQ(CS_FIO_getFileFromPath("a"), "a");

  // "abc", a slash and the terminator need exactly 5 bytes, so a size of 4 is refused.
  char path[5] = "abc";
  EXPECT_CS_FAILURE(CS_FIO_appendSlash(path, 4), "buffer is too small to append a slash");
  EXPECT_EQ(CS_FIO_appendSlash(path, 5), CS_TEXT_OK);
  // The slash is already there, so nothing is added.
  EXPECT_EQ(CS_FIO_appendSlash(path, 5), CS_TEXT_OK);
  EXPECT_STREQ(path, "abc/");
}

TEST_F(CsFio, BuildsAbsolutePaths) {
  dir.write("d/f", "");
  dir.write("top", "");
  fs::create_symlink("d", "link");
  const std::string root = fs::current_path().string();
  // The directory variant resolves links and ends in a slash. The file variant resolves only the
  // directory part: "link/f" leads into d, but "link/" keeps the link's own name and loses its
  // slash.
  const struct {
    int (*build)(const char*, char*, int);
    const char* path;
    std::string expected;
  } cases[] = {
      {CS_FIO_genFullPathDir, "d/../d", root + "/d/"},
      {CS_FIO_genFullPathDir, "link", root + "/d/"},
      {CS_FIO_genFullPathDir, "//usr", "//usr/"},
      {CS_FIO_genFullPathFile, "top", root + "/top"},
      {CS_FIO_genFullPathFile, "link/f", root + "/d/f"},
      {CS_FIO_genFullPathFile, "link/", root + "/link"},
      {CS_FIO_genFullPathFile, "d/", root + "/d/"},
      {CS_FIO_genFullPathFile, "/", "/"},
  };
  char full[1024];
  for (const auto& [build, path, expected] : cases) {
    // Room for the text and its terminator is just enough, and one byte less must fail. The
    // relative paths of later cases work only if each call, even a failed one, leaves the working
    // directory unchanged.
    const int size = expected.size() + 1;
    EXPECT_EQ(build(path, full, size), CS_TEXT_OK) << path;
    EXPECT_EQ(full, expected);
    EXPECT_EQ(build(path, full, size - 1), CS_TEXT_E_FAILED) << path;
  }

  EXPECT_CS_FAILURE(CS_FIO_genFullPathDir("", full, 99), "original path length is 0");
  EXPECT_CS_FAILURE(CS_FIO_genFullPathDir("top", full, 99), "chdir failed: top: Not a directory");
  EXPECT_CS_FAILURE(CS_FIO_genFullPathDir("/no", full, 99), "directory does not exist: /no/");
  EXPECT_CS_FAILURE(CS_FIO_genFullPathFile("no", full, 99),
                    "stat failed: no: No such file or directory");
}

}  // namespace
