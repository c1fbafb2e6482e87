#include "navr_pattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "allocation_probe.h"
#include "log_recorder.h"
#include "test_container.h"
#include "test_files.h"
#include "test_fileset.h"

namespace {

std::string words(std::initializer_list<uint32_t> numbers) {
  std::string bytes;
  for (const uint32_t number : numbers)
    bytes += test::littleEndian(number);
  return bytes;
}

const std::string kHeader = words({100001, 1, 0, 7, 1, 0});

class PatternFile : public testing::Test {
 protected:
  ~PatternFile() override { close(); }

  int open(int mode) {
    close();
    return navr_openPtnFile(&m_file, m_path.c_str(), mode, m_log.device());
  }

  int close() { return navr_closePtnFile(&m_file); }

  // Leaves the file open, and goes on whatever fails: closing must tell.
  int produce() {
    const int rc = open(NAVR_PTN_MODE_WRITE);
    const NAVR_PTN_VERSION_INFO versions = {1, 6, 7};
    const NAVR_PTN_FILE_SECTION_INFO info = {5, {'m', 'a', 'n', 'i', 'f', 'e', 's', 't'}};
    uint32_t number = 0;
    navr_newPtnSection(m_file, &number, &info);
    navr_writePtnSection(m_file, "abc", 3, &number);
    navr_writePtnSection(m_file, "de", 2, &number);
    navr_setPtnVersionInfo(m_file, &versions);
    return rc;
  }

  // Writes a container with exactly these sections.
  void store(const std::vector<std::string>& sections) {
    close();
    test::writeContainer(m_path, sections);
  }

  // The next bytes of the section, or the code.
  std::string read(uint32_t length) {
    std::string bytes(length, '\0');
    const int rc = navr_readPtnSection(m_file, bytes.data(), length, &length);
    return bytes.substr(0, length) + (rc == NAVR_PTN_OK ? "" : std::to_string(rc));
  }

  void damage(std::streamoff offset) {
    std::fstream(m_path, std::ios::in | std::ios::out).seekp(offset).put('?');
  }

  test::TempDir m_dir;
  std::string m_path = m_dir.file("nvpf01000007.ptn");
  test::LogRecorder m_log;
  NAVR_PTN_FILE* m_file = nullptr;
};

TEST_F(PatternFile, IsWrittenInItsFormatAndReadBack) {
  ASSERT_EQ(produce(), NAVR_PTN_OK);
  ASSERT_EQ(close(), NAVR_PTN_OK);
  const std::string produced = test::readFile(m_path);
  store({words({100001, 1, 6, 7, 1, 0}), words({16, 5}) + "manifestabcde"});
  // The header's digest and section 0's end position differ, since that section was rewritten.
  const size_t dataSize = produced.size() - 64 - 2 * 48;
  EXPECT_EQ(produced.substr(64, dataSize), test::readFile(m_path).substr(64, dataSize));
  test::writeFile(m_path, produced);

  ASSERT_EQ(open(NAVR_PTN_MODE_READ), NAVR_PTN_OK);
  NAVR_PTN_HEADER header;
  ASSERT_EQ(navr_getPtnHeader(m_file, &header), NAVR_PTN_OK);
  EXPECT_EQ(header.fromVersion, 6u);
  EXPECT_EQ(header.toVersion, 7u);
  uint32_t count = 0;
  EXPECT_EQ(navr_getPtnSectionCount(m_file, &count), NAVR_PTN_OK);
  EXPECT_EQ(count, 2u);

  NAVR_PTN_FILE_SECTION_INFO info;
  EXPECT_EQ(navr_seekToPtnSection(m_file, 0, &info), -11);
  EXPECT_EQ(navr_seekToPtnSection(m_file, 2, &info), -9);
  ASSERT_EQ(navr_seekToPtnSection(m_file, 1, &info), NAVR_PTN_OK);
  for (const char* expected : {"abc", "de", "-14"})
    EXPECT_EQ(read(3), expected);
}

TEST_F(PatternFile, IsLenientAboutTheSizeOfASectionRecord) {
  const std::pair<std::string, std::string> cases[] = {
      {words({16, 4}) + "manifest" + "data", "4 manifest data"},
      {words({616, 4}) + "manifest" + std::string(600, '+') + "data", "4 manifest data"},
      {words({12, 4}) + "mani" + "data", "4 mani data"},
      {words({8, 4}) + "data", "4  data"},
      {words({4}) + "data", "0  data"},
      {words({4}), "0  -14"},
      {"", "-9 Can't get header size for section #1, error code = -102"},
      {"abc", "-11 Invalid section #1, size less than 4"},
      {words({3, 4}) + "manifestdata", "-11 Invalid section #1, size less than 4"},
      {words({16}), "-9 Can't get section info for section #1, error code = -102"},
      {words({16, 4}), "-9 Failed to read data from section header of section #1."},
      {words({UINT32_MAX, 4}) + "manifestdata",
       "-9 Can't read data from section #1 while skipping extra header bytes, error code = -102."},
  };
  for (const auto& [section, expected] : cases) {
    store({kHeader, section});
    ASSERT_EQ(open(NAVR_PTN_MODE_READ), NAVR_PTN_OK);
    NAVR_PTN_FILE_SECTION_INFO info = {99, "stale"};
    if (const int rc = navr_seekToPtnSection(m_file, 1, &info); rc != NAVR_PTN_OK) {
      EXPECT_EQ(std::to_string(rc) + ' ' + m_log.takeErrors().at(0), expected);
      continue;
    }
    const std::string name(info.name, strnlen(info.name, sizeof info.name));
    EXPECT_EQ(std::to_string(info.dataSize) + ' ' + name + ' ' + read(100), expected);
  }
}

TEST_F(PatternFile, IsStrictAboutItsHeader) {
  const struct {
    std::string header;
    int code;
    const char* message;
  } cases[] = {
      {"", -12, "Load header failed, error code = -102."},
      {kHeader.substr(0, 23), -4,
       "Incorrect header size 23, should be larger than or equal to 24."},
      {words({5, 1, 0, 7, 1, 0}), -4,
       "Invalid signature in header, current = 5, expected = 100001"},
  };
  for (const auto& [header, code, message] : cases) {
    store({header});
    EXPECT_EQ(open(NAVR_PTN_MODE_READ), code);
    EXPECT_EQ(m_file, nullptr);
    EXPECT_EQ(m_log.records().at(0).function, "navr_openPtnFile");
    EXPECT_EQ(m_log.takeErrors(), std::vector<std::string>{message});
  }
}

TEST_F(PatternFile, TellsDamageFromAbsence) {
  EXPECT_EQ(open(NAVR_PTN_MODE_READ), 0);
  EXPECT_TRUE(m_log.has(0, "Cannot open file, error code = -1."));

  store({kHeader, words({4})});
  damage(64 + 24);
  ASSERT_EQ(open(NAVR_PTN_MODE_READ), NAVR_PTN_OK);
  NAVR_PTN_FILE_SECTION_INFO info;
  EXPECT_EQ(navr_seekToPtnSection(m_file, 1, &info), -6);
  EXPECT_EQ(read(1), "-12");

  damage(64);
  EXPECT_EQ(open(NAVR_PTN_MODE_READ), -6);
  EXPECT_TRUE(m_log.has(0, "Cannot open file, checksum error."));
}

TEST_F(PatternFile, KeepsToItsModeAndNeedsAVersion) {
  NAVR_PTN_HEADER header;
  NAVR_PTN_FILE_SECTION_INFO info = {};
  NAVR_PTN_VERSION_INFO versions = {1, 0, 0};
  uint32_t number = 0;
  EXPECT_EQ(open(3), -2);
  ASSERT_EQ(open(NAVR_PTN_MODE_WRITE), NAVR_PTN_OK);
  EXPECT_EQ(navr_openPtnFile(&m_file, m_path.c_str(), NAVR_PTN_MODE_READ, nullptr), -1);
  EXPECT_EQ(navr_getPtnHeader(m_file, &header), -5);
  EXPECT_EQ(navr_getPtnSectionCount(m_file, &number), -5);
  EXPECT_EQ(navr_setPtnVersionInfo(m_file, &versions), -2);
  EXPECT_EQ(close(), -1);

  ASSERT_EQ(open(NAVR_PTN_MODE_READ), NAVR_PTN_OK);
  versions.toVersion = 1;
  EXPECT_EQ(navr_setPtnVersionInfo(m_file, &versions), -5);
  EXPECT_EQ(navr_newPtnSection(m_file, &number, &info), -10);
  EXPECT_EQ(navr_writePtnSection(m_file, "x", 1, &number), -13);
  EXPECT_EQ(close(), NAVR_PTN_OK);
}

TEST_F(PatternFile, AHeaderThatCannotBeRewrittenFailsTheClose) {
  ASSERT_EQ(produce(), NAVR_PTN_OK);
  damage(64);
  EXPECT_EQ(close(), -8);
  EXPECT_TRUE(m_log.has(1, "Failed to open header section #0 to update, error code = -103"));
  EXPECT_NE(open(NAVR_PTN_MODE_READ), NAVR_PTN_OK);
}

TEST_F(PatternFile, SurvivesTheFailureOfAnyAllocation) {
  m_log.mute();
  for (size_t failAt = 0;; ++failAt) {
    const test::AllocationProbe probe(failAt);
    NAVR_PTN_FILE_SECTION_INFO info;
    const bool succeeded = produce() == NAVR_PTN_OK && close() == NAVR_PTN_OK &&
                           open(NAVR_PTN_MODE_READ) == NAVR_PTN_OK &&
                           navr_seekToPtnSection(m_file, 1, &info) == NAVR_PTN_OK &&
                           read(9) == "abcde";
    ASSERT_EQ(succeeded, !probe.hasFailed()) << failAt;
    if (succeeded)
      break;
  }
}

}  // namespace
