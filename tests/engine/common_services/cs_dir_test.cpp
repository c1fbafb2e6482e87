/*
 * Lists a temporary directory holding one file with a 255-byte name, and checks that a file cannot
 * be opened as a directory.
 */
#include "cs_dir.h"

#include <gtest/gtest.h>

#include <set>

#include "test_files.h"
#include "test_paths.h"

namespace {

TEST(Dir, ListsEveryEntryAndThenStaysAtItsEnd) {
  const test::TempDir temp;
  const std::string longest(255, 'n');
  CS_DIR* dir = nullptr;
  EXPECT_EQ(cs_openDirEx(nullptr, test::pathOf(temp.write(longest, "")).get(), &dir), -1);
  ASSERT_EQ(cs_openDirEx(nullptr, test::pathOf(temp.path()).get(), &dir), CS_OK);
  const cs::DirOwner owner(dir);

  // A multiset, so that an entry reported twice would show.
  std::multiset<std::string> names;
  CS_PATH* entry = nullptr;
  while (cs_readDir(dir, &entry) == CS_OK)
    names.insert(cs_getOSPath(entry));
  EXPECT_EQ(names, (std::multiset<std::string>{".", "..", longest}));
  EXPECT_EQ(cs_readDir(dir, &entry), -102);
}

}  // namespace
