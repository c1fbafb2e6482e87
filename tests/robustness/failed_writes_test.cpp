#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include "engine_fixture.h"
#include "hostile_pages.h"
#include "test_files.h"

using namespace test;

namespace {

// No file of this process can grow beyond `room` bytes for the length of a scope.
class FullDisk {
 public:
  explicit FullDisk(rlim_t room) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    const rlimit limit = {room, m_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_handler);
  }

 private:
  sighandler_t m_handler;
  rlimit m_limit;
};

bool canWrite(const TempDir& directory, const Pattern& pattern, size_t room) try {
  const FullDisk disk(room);
  writePattern(directory.path(), pattern);
  return true;
} catch (const std::runtime_error&) {
  return false;
}

using FailedWrites = EngineTest;

TEST_F(FailedWrites, GiveAnErrorAndNoPatternThatImports) {
  log.mute();
  const TempDir directory;
  // The last section is larger than any of the writer's buffers.
  const Pattern pattern = {
      {domainSection({{11, "casino"}}), {"noise", hostile::randomBytes(70'000)}}};
  const size_t size = readFile(writePattern(directory.path(), pattern)).size();

  // The steps are smallest at the ends, where the headers and the section table are.
  for (size_t room = 0; room < size; room += 1 + std::min(room, size - room) / 4) {
    EXPECT_FALSE(canWrite(directory, pattern, room)) << room;
    EXPECT_EQ(importPattern(newResource().get(), directory.path()), NAVR_E_PATTERN_LOAD) << room;
  }
  EXPECT_TRUE(canWrite(directory, pattern, size));
  EXPECT_EQ(importPattern(newResource().get(), directory.path()), NAVR_OK);
}

}  // namespace
