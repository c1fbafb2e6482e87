#include "navr_file_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FileUtil, SplitsAtTheLastSlashAndTheFirstDotAfterIt) {
  const std::string longest(255, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {"/x.y/a.b.c", "/x.y/|a|.b.c"},
      {"name", "|name|"},
      {"dir/", "dir/||"},
      {".hidden", "||.hidden"},
      {longest + ".x", '|' + longest + "|.x"},
      {longest + "n.x", "-11"},
      {'.' + longest, "-11"},
      {std::string(4096, '/'), "-11"},
      {"", "-1"},
  };
  for (const auto& [path, expected] : cases) {
    NAVR_FILE_PATH_PARTS parts;
    const int rc = navr_splitFilePath(path.data(), path.size(), &parts);
    const std::string result = rc != NAVR_OK
                                   ? std::to_string(rc)
                                   : std::string(parts.directory, parts.directoryLength) + '|' +
                                         std::string(parts.baseName, parts.baseNameLength) + '|' +
                                         std::string(parts.extension, parts.extensionLength);
    EXPECT_EQ(result, expected);
  }
}

TEST(FileUtil, MakesAPathAbsoluteIfItFitsWithItsTerminator) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a/../b", "/a/../b"},
      {"./b", std::filesystem::current_path() / "./b"},
  };
  for (const auto& [path, expected] : cases) {
    char out[4096];
    uint32_t size = expected.size();
    EXPECT_EQ(navr_getAbsFilePath(path.data(), path.size(), out, &size), -11);
    ++size;
    ASSERT_EQ(navr_getAbsFilePath(path.data(), path.size(), out, &size), NAVR_OK);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(size, expected.size());
  }
}

}  // namespace
