/*
 * Drives the file functions through long pseudo-random sequences and through single cases for
 * flags, large offsets, failing closes and locks. `MirroredFile` applies each operation to a real
 * file and to a string in memory, and any difference in data, position or size fails the test.
 * Most tests get a handle from `open`, whose owner keeps it; the tests of `cs_closeFile` take it
 * out with `release`, because they look at what the call does to the pointer.
 */
#include "cs_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <random>

#include "test_files.h"
#include "test_paths.h"

namespace {

constexpr uint32_t kReadWrite = CS_FILE_READ | CS_FILE_WRITE | CS_FILE_CREATE;

cs::FileOwner open(const std::string& path, uint32_t flags, int expected = CS_OK) {
  CS_FILE* file = nullptr;
  EXPECT_EQ(cs_openFileEx(nullptr, test::pathOf(path).get(), flags, &file), expected);
  return cs::FileOwner(file);
}

// A file beside a string that is treated the same way.
class MirroredFile {
 public:
  MirroredFile(const std::string& path, uint32_t flags) : m_file(open(path, flags)) {}

  const std::string& content() const { return m_content; }

  void write(const std::string& data) {
    ASSERT_EQ(cs_writeFile(m_file.get(), data.data(), data.size(), nullptr), CS_OK);
    // Overwrites what is there and grows the string past its end: "abcdef" at position 4 with
    // "XYZ" becomes "abcdXYZ".
    m_content.replace(m_position, data.size(), data);
    m_position += data.size();
  }

  void read(uint32_t length) {
    const std::string expected = m_content.substr(m_position, length);
    std::string data(length, '\0');
    // At the end of the file nothing is left to compare and the code must be -102. The call also
    // replaces `length` by the number of bytes it read, which the next two statements rely on.
    ASSERT_EQ(cs_readFile(m_file.get(), data.data(), length, &length), expected.empty() ? -102 : 0);
    ASSERT_TRUE(data.substr(0, length) == expected);
    m_position += length;
  }

  void seekBy(int64_t distance, int whence) {
    const auto size = static_cast<int64_t>(m_content.size());
    // The target is clamped to the content, then expressed relative to `whence`. With size 100,
    // position 30 and distance -50 the target is 0, which from the end (2) is an offset of -100.
    const int64_t target = std::clamp<int64_t>(m_position + distance, 0, size);
    const int64_t bases[] = {0, m_position, size};
    m_position = target - bases[whence];
    // `m_position` goes in as the offset and comes back as the absolute position.
    ASSERT_EQ(cs_seekFile(m_file.get(), whence, &m_position), CS_OK);
    ASSERT_EQ(m_position, target);
  }

  void truncateBy(size_t length) {
    m_content.resize(m_content.size() - std::min(length, m_content.size()));
    // A truncation also moves the file position to the new end, wherever it was before; the reads
    // and writes that follow depend on it.
    m_position = m_content.size();
    ASSERT_EQ(cs_truncFile(m_file.get(), m_position), CS_OK);
  }

  void checkSize() {
    uint64_t size = 0;
    // Bytes that are still in the buffer have to count as well.
    ASSERT_EQ(cs_getFileInfo(m_file.get(), CS_FILE_INFO_SIZE, &size, sizeof size), CS_OK);
    ASSERT_EQ(size, m_content.size());
  }

 private:
  cs::FileOwner m_file;
  std::string m_content;
  // Stays between 0 and the size of `m_content`; `replace` and `substr` throw beyond that.
  int64_t m_position = 0;
};

TEST(File, BehavesLikeAStringUnderAnyMixOfCalls) {
  const test::TempDir dir;
  for (const uint32_t buffering : {0u, uint32_t{CS_FILE_BUFFERED}}) {
    // Seeded with its default, so that each run repeats the same steps and a failure can be
    // reproduced.
    std::minstd_rand random;
    std::optional<MirroredFile> file(std::in_place, dir.file("file"),
                                     kReadWrite | CS_FILE_TRUNCATE | buffering);
    // A failed ASSERT leaves just the method it is in, so the loop has to look for failures
    // itself.
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
      const int limit = random() % 4 == 0 ? 9000 : 100;
      const int length = 1 + random() % limit;
      const int choice = random() % 10;
      if (choice < 2)
        file->write(std::string(length, static_cast<char>(step)));
      else if (choice < 5)
        file->read(length);
      else if (choice < 8)
        file->seekBy(choice == 5 ? length : -length, random() % 3);
      else if (choice == 8)
        file->truncateBy(length);
      else
        file->checkSize();
    }
    file->write("left in the buffer");
    // Copied before `reset` destroys the mirror. The reset closes the file, which must flush the
    // last write before the file is read back.
    const std::string content = file->content();
    file.reset();
    EXPECT_TRUE(test::readFile(dir.file("file")) == content);
  }
}

TEST(File, FollowsItsOpenFlags) {
  const test::TempDir dir;
  const std::string path = dir.file("file");
  open(path, CS_FILE_READ, -1);
  // CS_FILE_CREATE alone, and CS_FILE_EXCLUSIVE without CS_FILE_CREATE, are refused as
  // combinations with -3, whereas the missing file gave -1.
  open(path, CS_FILE_CREATE, -3);
  open(path, CS_FILE_READ | CS_FILE_EXCLUSIVE, -3);
  // The temporary owner lasts until the end of the statement, so the file is closed before the
  // next open.
  cs_writeFile(open(path, kReadWrite | CS_FILE_EXCLUSIVE).get(), "one", 3, nullptr);
  open(path, kReadWrite | CS_FILE_EXCLUSIVE, -1);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms{0600});

  EXPECT_EQ(cs_writeFile(open(path, CS_FILE_READ).get(), "x", 1, nullptr), -1);
  cs_writeFile(open(path, CS_FILE_WRITE | CS_FILE_APPEND).get(), "two", 3, nullptr);
  EXPECT_EQ(test::readFile(path), "onetwo");
}

TEST(File, SeeksBeyondFourGigabytesButNotBeforeTheStart) {
  const test::TempDir dir;
  for (const uint32_t flags : {kReadWrite, kReadWrite | CS_FILE_BUFFERED}) {
    const auto file = open(dir.file("file"), flags);
    // The file is empty, so one byte before its end lies before its start.
    int64_t position = -1;
    EXPECT_EQ(cs_seekFile(file.get(), CS_SEEK_END, &position), -1);
    position = 5'000'000'000;
    EXPECT_EQ(cs_seekFile(file.get(), 3, &position), -1);
    EXPECT_EQ(cs_seekFile(file.get(), CS_SEEK_SET, &position), CS_OK);
    // `position` still holds 5'000'000'000 from the previous seek and now serves as the distance,
    // which doubles it.
    EXPECT_EQ(cs_seekFile(file.get(), CS_SEEK_CURRENT, &position), CS_OK);
    EXPECT_EQ(position, 10'000'000'000);
  }
}

TEST(File, ACloseThatCannotFlushSaysSoAndKeepsTheHandle) {
  CS_FILE* file = open("/dev/full", CS_FILE_WRITE | CS_FILE_BUFFERED).release();
  // /dev/full refuses every write for lack of space, but the byte is just buffered here, so the
  // error appears at the close.
  EXPECT_EQ(cs_writeFile(file, "x", 1, nullptr), CS_OK);
  EXPECT_EQ(cs_closeFile(&file), -1);
  ASSERT_NE(file, nullptr);
  // The second close gives up the byte that could not be written and frees the handle.
  EXPECT_EQ(cs_closeFile(&file), CS_OK);
  EXPECT_EQ(file, nullptr);
}

// The descriptor that the next open is given.
int nextDescriptor() {
  // The system hands out the lowest free descriptor, so this number comes again as long as nothing
  // else opens a file in between.
  const int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  return fd;
}

TEST(File, ACloseThatFailsForAnyOtherReasonFreesTheHandle) {
  const test::TempDir dir;
  const struct {
    uint32_t buffering;
    std::string pending;
    bool kept;  // Only a failed flush keeps the handle.
  } cases[] = {{0, "", false}, {CS_FILE_BUFFERED, "", false}, {CS_FILE_BUFFERED, "x", true}};
  for (const auto& c : cases) {
    const int fd = nextDescriptor();
    CS_FILE* file = open(dir.file("file"), kReadWrite | c.buffering).release();
    // Confirms the predicted number before it is closed below; otherwise an unrelated descriptor
    // could be hit.
    ASSERT_TRUE(
        std::filesystem::equivalent("/proc/self/fd/" + std::to_string(fd), dir.file("file")));
    EXPECT_EQ(cs_writeFile(file, c.pending.data(), c.pending.size(), nullptr), CS_OK);
    // Closed behind the handle's back, so that the system refuses to close it again.
    ASSERT_EQ(::close(fd), 0);
    EXPECT_EQ(cs_closeFile(&file), -1) << c.buffering << c.pending;
    EXPECT_EQ(file != nullptr, c.kept) << c.buffering << c.pending;
    if (c.kept) {
      EXPECT_EQ(cs_closeFile(&file), CS_OK);
    }
    const cs::FileOwner left(file);
  }
}

TEST(File, LocksOutOtherProcesses) {
  const test::TempDir dir;
  const auto file = open(dir.file("file"), kReadWrite);
  const auto tryInChild = [&file](int kind) {
    const pid_t child = fork();
    // `_exit` skips the exit handlers inherited from the test program. The code is negated because
    // an exit status holds 0 to 255: -4 travels as 4 and is negated back.
    if (child == 0)
      _exit(-cs_lockFile(file.get(), kind | CS_LOCK_NO_WAIT));
    int status = 0;
    waitpid(child, &status, 0);
    return -WEXITSTATUS(status);
  };
  ASSERT_EQ(cs_lockFile(file.get(), CS_LOCK_EXCLUSIVE), CS_OK);
  // The child uses the inherited handle and is refused all the same, so the lock belongs to the
  // process and not to the open file.
  EXPECT_EQ(tryInChild(CS_LOCK_SHARED), -4);
  // Turns the exclusive lock into a shared one without an unlock in between.
  ASSERT_EQ(cs_lockFile(file.get(), CS_LOCK_SHARED), CS_OK);
  EXPECT_EQ(tryInChild(CS_LOCK_SHARED), CS_OK);
  // The shared lock of the previous child went with its process; the parent's own is what stands
  // in the way.
  EXPECT_EQ(tryInChild(CS_LOCK_EXCLUSIVE), -4);
  ASSERT_EQ(cs_unlockFile(file.get()), CS_OK);
  EXPECT_EQ(tryInChild(CS_LOCK_EXCLUSIVE), CS_OK);
}

}  // namespace
