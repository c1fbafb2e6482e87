/*
 * Checks file sets: named members packed into one blob, which is loaded through a callback, from a
 * path or from separate files. Most tests build a blob with `packFileSet`, load it with `load`,
 * and then list names with `nextName` or read the selected member with `readTen`. Both helpers
 * give either text or the code as text, so one comparison covers success and failure. A set has
 * one position for listing and another for reading, and a successful seek sets both. Damaged blobs
 * and failing allocations are also fed to the loader.
 */
#include "cs_fileset.h"

#include <gtest/gtest.h>

#include "allocation_probe.h"
#include "test_files.h"
#include "test_fileset.h"

namespace {

using test::BlobReader;
using test::littleEndian;
using test::packFileSet;

cs::FileSetOwner load(const std::string& blob, size_t pieceSize = SIZE_MAX) {
  BlobReader reader(blob, pieceSize);
  CS_FILESET* set = nullptr;
  // The reader ends with this function, so the set must hold everything it needs once loading is
  // done.
  EXPECT_EQ(cs_fileset_loadCallback(&set, BlobReader::read, &reader), CS_FILESET_OK);
  return cs::FileSetOwner(set);
}

// The next member's name, or the code.
std::string nextName(CS_FILESET* set) {
  CS_FILESET_HEADER header;
  const int rc = cs_fileset_nextFile(set, &header);
  // The name is taken by its length, without counting on a terminator.
  return rc == CS_FILESET_OK ? std::string(header.name, header.nameLength) : std::to_string(rc);
}

// Reads up to ten bytes from the member chosen by the last successful seek and moves on by that
// many; a shorter result is the rest of the member.
std::string readTen(CS_FILESET* set) {
  char buffer[10];
  uint32_t count = 0;
  const int rc = cs_fileset_read(set, buffer, sizeof buffer, &count);
  return rc == CS_FILESET_OK ? std::string(buffer, count) : std::to_string(rc);
}

CS_FILESET_SOURCE sourceOf(std::string_view path, std::string_view name) {
  CS_FILESET_SOURCE source = {};
  // `copy` cuts the text to the field and returns what it copied, so the length matches the stored
  // bytes. The text is copied here, so callers may pass temporaries.
  source.pathLength = path.copy(source.path, sizeof source.path);
  source.nameLength = name.copy(source.name, sizeof source.name);
  return source;
}

TEST(FileSet, FindsTheFirstMemberOfExactlyThatName) {
  const std::string fullName(256, 'n');
  const std::string large = std::string(3'000'000, 'x') + "end";
  const auto set = load(packFileSet({{"ab", "first"},
                                     {"ab", "second"},
                                     {"empty", ""},
                                     {fullName + 'n', "too long"},
                                     {fullName, large}}),
                        1001);

  // The member with the 257-byte name is counted, though the search below for that name gives -18.
  EXPECT_EQ(cs_fileset_getFileCount(set.get()), 5);
  EXPECT_EQ(cs::findMember(set.get(), "ab"), "first");
  EXPECT_TRUE(cs::findMember(set.get(), fullName) == large);
  // An empty member is found but has a null data pointer; had it been missing, "missing" would
  // give a pointer that is not null.
  EXPECT_EQ(cs::findMember(set.get(), "empty").value_or("missing").data(), nullptr);
  // A prefix, another case and a name over 256 bytes must not match.
  for (const std::string& name : {std::string("a"), std::string("AB"), fullName + 'n'})
    EXPECT_EQ(cs_fileset_seekToFile(set.get(), name.data(), name.size(), nullptr), -18) << name;
  EXPECT_EQ(cs_fileset_seekToFile(set.get(), "ab", 0, nullptr), -1);
}

TEST(FileSet, ListsAndReadsWithoutDisturbingEachOther) {
  const auto set = load(packFileSet({{"a", "1"}, {"b", "0123456789abcdefghijKLMNO"}, {"c", "3"}}));
  EXPECT_EQ(nextName(set.get()), "a");
  // Listing a member does not select it for reading.
  EXPECT_EQ(readTen(set.get()), "-12");

  ASSERT_EQ(cs_fileset_seekToFile(set.get(), "b", 1, nullptr), CS_FILESET_OK);
  EXPECT_EQ(readTen(set.get()), "0123456789");
  EXPECT_EQ(cs_fileset_seekToFile(set.get(), "z", 1, nullptr), -18);
  // The seek to "b" moved the listing behind "b", and the failed seek to "z" changed neither
  // position.
  EXPECT_EQ(nextName(set.get()), "c");
  EXPECT_EQ(nextName(set.get()), "-17");
  // Reading resumes at byte 10 of 25, although the listing has meanwhile reached its end. The end
  // itself gives -16, not an empty text.
  for (const char* expected : {"abcdefghij", "KLMNO", "-16"})
    EXPECT_EQ(readTen(set.get()), expected);
}

TEST(FileSet, RefusesARecordWithoutMembersAndAPositionBeyondTheMember) {
  const test::TempDir dir;
  const std::string path = dir.write("blob", "kept");
  CS_FILESET empty;
  EXPECT_EQ(cs_fileset_getFileCount(&empty), -10);
  EXPECT_EQ(cs_fileset_seekToFile(&empty, "a", 1, nullptr), -10);
  EXPECT_EQ(nextName(&empty), "-10");
  // The refusal has to come before the file is opened for writing, or its content would be lost.
  EXPECT_EQ(cs_fileset_dump(&empty, path.c_str(), 1), -10);
  EXPECT_EQ(test::readFile(path), "kept");

  const auto set = load(packFileSet({{"a", "1"}}));
  ASSERT_EQ(cs_fileset_seekToFile(set.get(), "a", 1, nullptr), CS_FILESET_OK);
  // The member has one byte, so 1 would be its end and 2 lies beyond it.
  set->readPosition = 2;
  EXPECT_EQ(readTen(set.get()), "-5");
}

TEST(FileSet, RefusesAnIncompleteBlobWithoutTakingTheMemoryThatItAnnounces) {
  const std::string blob = packFileSet({{"a", "12"}, {"b", "345"}});
  const std::string billions = littleEndian<uint32_t>(UINT32_MAX);
  // In order: a count cut short, a count of zero, headers of 264 bytes each that lack one byte,
  // content that lacks one byte, and then 4,294,967,295 as the count and as the first number of
  // the first header.
  const std::pair<std::string, int> cases[] = {
      {blob.substr(0, 3), -13},
      {littleEndian<uint32_t>(0), -11},
      {blob.substr(0, 4 + 2 * 264 - 1), -14},
      {blob.substr(0, blob.size() - 1), -15},
      {billions + blob.substr(4), -14},
      {blob.substr(0, 4) + billions + blob.substr(8), -15},
  };
  for (const auto& [bytes, code] : cases) {
    BlobReader reader(bytes);
    CS_FILESET* set = nullptr;
    // Created after the reader, so that the probe does not see the copy of the blob.
    const test::AllocationProbe probe;
    EXPECT_EQ(cs_fileset_loadCallback(&set, BlobReader::read, &reader), code);
    EXPECT_EQ(set, nullptr);
    // Announced numbers alone must not lead to a large allocation: all these blobs are tiny, so a
    // megabyte is ample.
    EXPECT_LT(probe.largest(), 1u << 20);
  }

  CS_FILESET* set = nullptr;
  // A callback that claims more bytes than were asked for is treated as a failed read.
  EXPECT_EQ(cs_fileset_loadCallback(
                &set, [](void*, int n, void*) { return n + 1; }, nullptr),
            -13);
}

TEST(FileSet, SurvivesTheFailureOfAnyAllocation) {
  BlobReader reader(packFileSet({{"a", "1"}, {"b", std::string(300'000, 'x')}}));
  CS_FILESET* set = nullptr;
  // Each round lets one more allocation succeed, until a load gets through and sets the pointer.
  for (size_t failAt = 0; !set; ++failAt) {
    // The failed attempt may have consumed part of the blob.
    reader.rewind();
    const test::AllocationProbe probe(failAt);
    const int rc = cs_fileset_loadCallback(&set, BlobReader::read, &reader);
    ASSERT_EQ(rc, probe.hasFailed() ? -9 : 1);
  }
  EXPECT_EQ(cs_fileset_close(&set), CS_FILESET_OK);
  // The first close cleared the pointer, so the second finds no set.
  EXPECT_EQ(cs_fileset_close(&set), -10);
}

TEST(FileSet, PacksFilesIntoABlobAndLoadsItAgain) {
  const test::TempDir dir;
  const CS_FILESET_SOURCE sources[] = {sourceOf(dir.write("1", "one"), "first"),
                                       sourceOf(dir.write("2", ""), "second")};
  CS_FILESET* set = nullptr;
  ASSERT_EQ(cs_fileset_loadFiles(&set, sources, 2), CS_FILESET_OK);
  const cs::FileSetOwner built(set);

  const std::string path = dir.file("blob");
  EXPECT_EQ(cs_fileset_dump(set, path.c_str(), 0), -1);
  // The three failures differ: -1 for the last argument, -6 for a file that cannot be opened, -8
  // for one that opens but refuses the bytes.
  EXPECT_EQ(cs_fileset_dump(set, dir.file("no/blob").c_str(), 1), -6);
  EXPECT_EQ(cs_fileset_dump(set, "/dev/full", 1), -8);
  ASSERT_EQ(cs_fileset_dump(set, path.c_str(), 1), CS_FILESET_OK);
  EXPECT_EQ(test::readFile(path), packFileSet({{"first", "one"}, {"second", ""}}));

  // `built` still owns the first set, so `set` may be overwritten.
  EXPECT_EQ(cs_fileset_load(&set, dir.file("missing").c_str(), 1), -6);
  ASSERT_EQ(cs_fileset_load(&set, path.c_str(), 1), CS_FILESET_OK);
  // The temporary owner lives until the comparison is done, which keeps the member's bytes
  // available.
  EXPECT_EQ(cs::findMember(cs::FileSetOwner(set).get(), "first"), "one");
}

TEST(FileSet, ChecksEverySourceBeforeItReadsAny) {
  const test::TempDir dir;
  const CS_FILESET_SOURCE sources[] = {sourceOf(dir.file("missing"), "a"),
                                       sourceOf(dir.path(), std::string(256, 'n'))};
  CS_FILESET* set = nullptr;
  // Reading the first source would give -6, so -2 for the second one's name shows that the check
  // comes first.
  EXPECT_EQ(cs_fileset_loadFiles(&set, sources, 2), -2);
  EXPECT_EQ(cs_fileset_loadFiles(&set, sources, 1), -6);

  const CS_FILESET_SOURCE unreadable = sourceOf(dir.path(), "a");
  // A directory can be opened but not read as a file, hence -7 and not -6.
  EXPECT_EQ(cs_fileset_loadFiles(&set, &unreadable, 1), -7);
}

TEST(FileSet, JoinsAndSplitsPaths) {
  // `size` goes in as the capacity with the terminator and comes back as the length without it:
  // "dir/a.txt" has 9 characters and needs 10.
  const auto join = [](std::string_view directory, uint32_t size) {
    char path[16];
    const int rc =
        cs_fileset_joinFilePath(directory.data(), directory.size(), "a.txt", 5, path, &size);
    return rc == CS_FILESET_OK ? path + (' ' + std::to_string(size)) : std::to_string(rc);
  };
  EXPECT_EQ(join("dir", 10), "dir/a.txt 9");
  EXPECT_EQ(join("dir/", 10), "dir/a.txt 9");
  EXPECT_EQ(join("", 10), "a.txt 5");
  EXPECT_EQ(join("dir", 9), "-4");
  EXPECT_EQ(join("dir", 0), "-1");

  const auto split = [](std::string_view path) {
    char directory[5];
    char name[6];
    // Both capacities include a terminator. "a/b/" and "c.txt" just fit into 5 and 6, while
    // "a/bb/" and "cc.txt" are each one character too long.
    uint32_t sizes[] = {sizeof directory, sizeof name};
    const int rc =
        cs_fileset_splitFilePath(path.data(), path.size(), directory, &sizes[0], name, &sizes[1]);
    return rc == CS_FILESET_OK
               ? std::string(directory, sizes[0]) + '|' + std::string(name, sizes[1])
               : std::to_string(rc);
  };
  EXPECT_EQ(split("a/b/c.txt"), "a/b/|c.txt");
  EXPECT_EQ(split("c.txt"), "|c.txt");
  EXPECT_EQ(split("a/bb/c"), "-4");
  EXPECT_EQ(split("cc.txt"), "-4");
}

}  // namespace
