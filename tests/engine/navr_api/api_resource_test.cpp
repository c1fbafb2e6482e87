/*
 * Exercises the resource calls: creating a resource, then, through one function that takes an
 * action number, importing a pattern from a directory with 200 and asking its version with 201.
 * The fixture holds an empty resource and a temporary directory, which often serves as pattern and
 * working directory at once. An import succeeds only once per resource, while a failed one leaves
 * it empty and open to another try.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "api_expectations.h"
#include "test_files.h"

using namespace test;
using testing::FieldsAre;

namespace {

class ResourceApi : public EngineTest {
 protected:
  ResourceApi() { resource = newResource(); }

  // `size` is a copy, so a size that the call writes back does not reach the test.
  int act(int action, void* info, uint32_t size) {
    return NAVR_manipulateResource(resource.get(), action, info, &size);
  }
  int import(NAVR_PATTERN_IMPORT_INFO info) { return act(200, &info, sizeof info); }

  TempDir directory;
  const char* path = directory.path().c_str();
};

TEST_F(ResourceApi, RefusesBadArguments) {
  NAVR_RESOURCE_HANDLE* handle = nullptr;
  EXPECT_FAILS(NAVR_createResource(nullptr, 1), -1, "due to invalid parameter");
  EXPECT_FAILS(NAVR_createResource(&handle, 2), -1, "unknown resource type: 2.");
  handle = resource.get();
  EXPECT_FAILS(NAVR_createResource(&handle, 1), -105, "resource already created");
  EXPECT_FAILS(NAVR_destroyResource(nullptr), -1, "due to invalid parameter");

  NAVR_VERSION_INFO info;
  // Both the resource and the size pointer are null here, and the message names the resource, so
  // that one is checked first.
  EXPECT_FAILS(NAVR_manipulateResource(nullptr, 201, &info, nullptr), -1, "not created yet");
  EXPECT_FAILS(NAVR_manipulateResource(handle, 201, &info, nullptr), -1, "resource info size");
  EXPECT_FAILS(act(202, &info, 268), -1, "unknown Action ID 202.");
  for (const int action : {200, 201}) {
    EXPECT_FAILS(act(action, nullptr, 8), -1, "invalid resource info parameter");
    EXPECT_FAILS(act(action, &info, 8), -23, "Invalid parameter size (8)");
  }
  EXPECT_FAILS(act(201, &info, 268), -3810, "resource handler is NULL.");

  EXPECT_FAILS(import({nullptr, path, ""}), -1, "the pattern directory is NULL.");
  EXPECT_FAILS(import({path, nullptr, ""}), -1, "the pattern working directory is NULL.");
  EXPECT_FAILS(import({path, path, nullptr}), -1, "the language info structure is NULL.");
}

TEST_F(ResourceApi, NamesWhatIsWrongWithADirectory) {
  const std::string missing = directory.file("missing");
  const std::string file = directory.write("file", "");
  // A path that runs through a plain file fails with errno 20, ENOTDIR on Linux, and gives -6, not
  // the -8 of a missing directory.
  const std::string belowFile = file + "/below";
  EXPECT_FAILS(import({missing.c_str(), path, ""}), -8, "Can't find the directory " + missing);
  EXPECT_FAILS(import({path, missing.c_str(), ""}), -8, "the pattern working directory " + missing);
  EXPECT_FAILS(import({file.c_str(), path, ""}), -8, file + " is not a directory.");
  EXPECT_FAILS(import({belowFile.c_str(), path, ""}), -6, belowFile + ", errno = 20");

  // The directory is sound but holds no pattern. The log names -22 as the cause, while the caller
  // gets -414.
  EXPECT_EQ(import({path, path, ""}), -414);
  EXPECT_THAT(
      log.records(),
      testing::Contains(FieldsAre(
          1, "_importPatternResource", "NAVRE",
          "Fail to import pattern due to unable to find latest pattern path. errno: -22.")));
}

TEST_F(ResourceApi, NeedsPermissionForTheDirectory) {
  // No permission binds root, but the test is of the real user, which root may change and regain.
  const uid_t user = getuid();
  ASSERT_EQ(chmod(path, 0), 0);
  // Only the real user changes: -1 keeps the effective and saved ones, so root can take its real
  // user back below. For another user the closed directory is enough.
  if (user == 0 && setresuid(65534, -1, -1) != 0)
    GTEST_SKIP() << "no other user to be";
  EXPECT_FAILS(import({path, "/", ""}), -1,
               "No permission to access the directory " + directory.path());
  EXPECT_EQ(setresuid(user, -1, -1), 0);
  chmod(path, S_IRWXU);
}

TEST_F(ResourceApi, ImportsTheNewestPatternOnce) {
  // The newest is written neither first nor last, so the choice of 12 must come from the version
  // and not from the order of writing.
  for (const uint32_t version : {10, 12, 11})
    writePattern(path, {gamblingPattern().sections, version});
  ASSERT_EQ(import({path, path, ""}), 1);
  // Even a newer pattern is refused once one is loaded, and the version asked for below is still
  // 12.
  writePattern(path, {gamblingPattern().sections, 13});
  EXPECT_FAILS(import({path, path, ""}), -407, "unable to load Pattern file. errno: -2.");

  NAVR_VERSION_INFO info;
  // Marks the one field that a pattern's version does not fill.
  std::strcpy(info.platform, "untouched");
  ASSERT_EQ(act(201, &info, sizeof info), 1);
  EXPECT_THAT(info, FieldsAre(1u, 0u, 12u, testing::StrEq("1.0.12"), testing::StrEq("untouched")));
}

TEST_F(ResourceApi, TellsTheStoryOfAnImport) {
  writePattern(path, {{optionSection({{2, 700}})}});
  log.clear();
  ASSERT_EQ(import({path, path, ""}), 1);
  // Lines with a path stop at its first slash, since the directory's name may differ between runs
  // and expectStory() compares beginnings only. The 8 bytes of section 2 are the one option
  // record, 2 and 700, as two 32-bit numbers.
  expectStory(log, R"(
3 NAVRE NAVR_manipulateResource: Start to manipulate resource with Action ID 200.
4 NAVRE loadResource: Begin to load resource #3.
4 NAVRE loadResource: Begin to open pattern file /
3 NAVRE loadResource: Pattern file /
4 NAVRE loadResource: Begin to read pattern header.
3 NAVRE loadResource: Header information of pattern file /
4 NAVRE loadResource: Begin to get section count.
4 NAVRE loadResource: Section count = 3.
4 NAVRE _readManifestSect: Begin to read manifest section.
4 NAVRE _readManifestSect: Begin to open section #1.
4 NAVRE read: Read 25 bytes from section, current read pos = 25.
4 NAVRE read: End of section reached.
4 NAVRE _readManifestSect: Required section: "options", size = 8.
4 NAVRE loadResource: Begin to process pattern sections.
4 NAVRE loadResource: Begin to open section #2.
3 NAVRE loadResource: Begin to load resource #1 from section #2 ("options").
4 NAVRE createResourceHandler: Using specified resource handler factory function.
4 NAVRE createResourceHandler: Option data handler interface created.
4 NAVRE loadResource: Begin to load resource #1.
4 NAVRE read: Read 8 bytes from section, current read pos = 8.
4 NAVRE loadResource: Option #2 = 700.
3 NAVRE _createSubResourceHandlerFromSect: Sub resource #1 is successfully loaded.
4 NAVRE _setSubResourceHandler: Begin to set sub resource #1 to NAVRE pattern resource.
4 NAVRE loadResource: Section #2 ("options") is loaded as resource #1
4 NAVRE loadResource: Total 1 sections are loaded from pattern file /
3 NAVRE loadResource: All section of pattern file /
3 NAVRE NAVR_manipulateResource: Success to manipulate resource with Action ID 200.
)");
}

TEST_F(ResourceApi, StaysEmptyAfterADamagedOrMismatchedPattern) {
  const std::string file = writePattern(path, gamblingPattern());
  std::string bytes = readFile(file);
  // One flipped bit in the middle is enough for the import to refuse the file.
  bytes[bytes.size() / 2] ^= 1;
  writeFile(file, bytes);
  EXPECT_FAILS(import({path, path, ""}), -407, file);

  const std::string later = writePattern(path, {gamblingPattern().sections, 1, 2});
  EXPECT_FAILS(import({path, path, ""}), -407, "Unsupported pattern file " + later);

  // The mismatched file has to go, or the import could pick it again. The last import uses the
  // same resource, so its success shows that both failures left it empty.
  unlink(later.c_str());
  writePattern(path, gamblingPattern());
  EXPECT_EQ(import({path, path, ""}), 1);
}

}  // namespace
