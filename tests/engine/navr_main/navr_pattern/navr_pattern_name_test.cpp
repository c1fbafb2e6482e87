#include "navr_pattern_name.h"

#include <gtest/gtest.h>

#include <string>

#include "log_recorder.h"
#include "test_files.h"

namespace {

std::string describe(const NAVR_PTN_NAME_INFO& info) {
  return std::to_string(info.type) + ' ' + std::to_string(info.engineVersion) + ' ' +
         std::to_string(info.toVersion);
}

TEST(PatternName, IsBuiltFromVersionsThatFitIt) {
  const struct {
    NAVR_PTN_NAME_INFO info;
    uint32_t size;
    const char* expected;
  } cases[] = {
      {{0, 1, 12}, 17, "nvpf01000012.ptn"},
      {{1, 99, 999999}, 32, "nvpd99999999.ptn"},
      {{0, 1, 12}, 16, "-11"},
      {{0, 100, 1}, 17, "-17"},
      {{0, 1, 1000000}, 17, "-17"},
      {{2, 1, 1}, 17, "-1"},
      {{0, 1, -1}, 17, "-1"},
  };
  for (auto [info, size, expected] : cases) {
    char name[32];
    const int rc = navr_setPtnFileName(&info, name, &size);
    EXPECT_EQ(rc == NAVR_OK ? std::string(name, size) : std::to_string(rc), expected);
  }
}

TEST(PatternName, IsParsedOrRefusedForItsFirstFault) {
  const struct {
    std::string_view name;
    int code;
    const char* info = "-1 -1 -1";
  } cases[] = {
      {"nvpf01000012.ptn", 1, "0 1 12"}, {"nvpd99000080.ptn", 1, "1 99 80"},
      {"NVPF01000012.ptn", -22},         {"nv", -22},
      {"nvpf0100001.ptn", -23},          {"nvpf0100000x.PTN", -12},
      {"nvpf+1000001.ptn", -17},         {"", -1},
  };
  for (const auto& [name, code, expected] : cases) {
    NAVR_PTN_NAME_INFO info = {};
    EXPECT_EQ(navr_checkPtnFileName(name.data(), name.size(), &info), code) << name;
    EXPECT_EQ(describe(info), expected) << name;
  }
}

class LatestPattern : public testing::Test {
 protected:
  // The path and the versions, or the code.
  std::string find(const std::string& directory, int type, int minEngineVersion,
                   uint32_t size = 4096) {
    NAVR_PTN_NAME_INFO info;
    char path[4096];
    const std::string unterminated = directory + "junk";
    const int rc = navr_findLatestPtnFile(m_log.device(), unterminated.data(), directory.size(),
                                          type, minEngineVersion, &info, path, &size);
    return rc == NAVR_OK ? std::string(path, size) + ' ' + describe(info) : std::to_string(rc);
  }

  test::TempDir m_dir;
  test::LogRecorder m_log;
};

TEST_F(LatestPattern, HasTheHighestVersionsOfItsType) {
  m_dir.write("nvpf00000000.ptn", "");
  EXPECT_EQ(find(m_dir.path(), 0, 0), "-22");
  EXPECT_TRUE(m_log.has(3, "No matched file found."));

  for (const char* name : {"nvpf01000005.ptn", "nvpf01000012.ptn", "nvpf01000007.ptn",
                           "nvpd01000099.ptn", "nvpf01000050.ptn.tmp"})
    m_dir.write(name, "");
  EXPECT_EQ(find(m_dir.path(), 0, 1), m_dir.file("nvpf01000012.ptn 0 1 12"));
  EXPECT_TRUE(m_log.has(2, "Type of file nvpd01000099.ptn is not correct, skip"));
  EXPECT_TRUE(m_log.has(2, "File nvpf01000050.ptn.tmp, is not pattern file, skip."));
  EXPECT_EQ(find(m_dir.path() + '/', 1, 1), m_dir.file("nvpd01000099.ptn 1 1 99"));
  EXPECT_EQ(find(m_dir.path(), 0, 2), "-22");

  m_dir.write("nvpf02000001.ptn", "");
  EXPECT_EQ(find(m_dir.path(), 0, 1), m_dir.file("nvpf02000001.ptn 0 2 1"));
}

TEST_F(LatestPattern, NeedsADirectoryAndRoomForThePath) {
  const std::string path = m_dir.write("nvpf01000001.ptn", "");
  EXPECT_EQ(find(m_dir.path(), 0, 1, path.size()), "-11");
  EXPECT_EQ(find(m_dir.file("missing"), 0, 1), "-6");
  EXPECT_EQ(find(m_dir.path() + std::string(4090 - m_dir.path().size(), '/'), 0, 1), "-4");
  EXPECT_EQ(find(std::string(4096, '/'), 0, 1), "-17");
  EXPECT_TRUE(m_log.has(4, "End to find latest pattern file, return code = -17."));
}

}  // namespace
