#include "NavrPatternHandler.h"

#include <gmock/gmock.h>

#include "IResourceManager.h"
#include "ResourceFactory.h"
#include "allocation_probe.h"
#include "engine_fixture.h"
#include "test_container.h"
#include "test_files.h"
#include "test_fileset.h"

namespace {

using namespace QV::App;
using namespace QV::Infra;
using test::Pattern;
using test::PatternSection;
using test::Verdict;
using testing::ElementsAre;

const PatternSection kOptions = test::optionSection({{NAVR_OPTION_SCAN_MODE, 3}});
const PatternSection kDomains = test::domainSection({{41, "shop"}});

Pattern withManifest(std::string manifest, std::vector<PatternSection> sections = {kOptions}) {
  return {.sections = std::move(sections), .manifest = std::move(manifest)};
}

class PatternImport : public test::EngineTest {
 protected:
  // The import fails, the handler's own result and the reason are logged, and the resource is
  // still fit for another pattern.
  void expectRefused(const Pattern& pattern, int handlerResult, const std::string& reason) {
    SCOPED_TRACE(reason);
    const test::TempDir directory;
    test::writePattern(directory.path(), pattern);
    const test::ResourceOwner refused = test::newResource();
    log.clear();
    EXPECT_EQ(test::importPattern(refused.get(), directory.path()), NAVR_E_PATTERN_LOAD);
    EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, reason));
    EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, "errno: " + std::to_string(handlerResult)));

    const test::TempDir other;
    test::writePattern(other.path(), {{kOptions}});
    EXPECT_EQ(test::importPattern(refused.get(), other.path()), NAVR_OK);
  }
};

TEST_F(PatternImport, LoadsOnlyTheSectionsThatAreListedAndKnown) {
  const std::string header = "NAVRE Manifest \r\n\r\nfuture\t2 \r\n";
  const std::string domcatLine = "domcat\t" + std::to_string(kDomains.data.size());
  const std::vector<PatternSection> sections = {
      {"future", "ab"}, {"krvncat", "not a file set"}, kDomains, {"8 letter", ""}};

  const test::ResourceOwner imported =
      test::newResource(withManifest(header + domcatLine, sections));
  EXPECT_THAT(log.texts(NAVR_LEVEL_WARNING),
              testing::IsSupersetOf(
                  {"Unsupported section type name \"future\", skip.",
                   "The section: \"krvncat\" is not listed in manifest, will be ignored.",
                   "Ignore the section #3 (\"krvncat\") because it is not listed in manifest.",
                   "The section: \"8 letter\" is not listed in manifest, will be ignored.",
                   "Unsupported section type name \"8 letter\", skip."}));

  start(withManifest(header + std::string(1000, '\n') + domcatLine, sections));
  EXPECT_EQ(classify("shop.example"), (Verdict{{41}, 81, 3}));
  start(withManifest("NAVRE Manifest", sections));
  EXPECT_EQ(classify("shop.example"), Verdict{});
}

TEST_F(PatternImport, NamesTheFaultOfAManifest) {
  const std::string header = "NAVRE Manifest\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "Invalid manifest section, Can't find manifest header."},
      {"\n" + header, "header name \"\", Can't find manifest header."},
      {"NAVRE Manifest\t\n", "header name \"NAVRE Manifest\t\", Can't find manifest header."},
      {header + "\noptions 8", "can't find tab separator in line #2: \"options 8\"."},
      {header + "\t8", "empty section name in line #1: \"\t8\"."},
      {header + "options\t \r\n", "no section size field in line #1: \"options\t\"."},
      {header + "options\t8\t", "size from string \"8\t\" in line #1: \"options\t8\t\"."},
      {header + "options\t4294967304", "failed to parse section size from string \"4294967304\""},
      {header + "options\t\t8", "size from string \"\t8\" in line #1: \"options\t\t8\"."},
      {header + "options\t 8", "size from string \" 8\" in line #1"},
      {header + "options\t+8", "size from string \"+8\" in line #1"},
      {header + "options\t-4294967288", "size from string \"-4294967288\" in line #1"},
      {header + "options\t8\noptions\t8", "duplicated section in \"options\" in line #2"},
      {header + "options\t16", "expected size = 16, actual size = 8."},
      {header + "zeta\t1\noptions\t8\nalpha\t1", "missing section: \"alpha\"."},
  };
  for (const auto& [manifest, reason] : cases)
    expectRefused(withManifest(manifest), -8, reason);
  expectRefused(withManifest(header + "options\t8", {kOptions, kOptions}), -8,
                "Found duplicated section: \"options\".");
}

TEST_F(PatternImport, NamesTheFaultOfAHeaderOrSection) {
  expectRefused({.sections = {kOptions}, .engineVersion = 2}, -8,
                "engine version = 1, pattern engine version = 2");
  expectRefused({}, -8, "Invalid section count 2,");
  expectRefused({{kDomains, {"options", ""}}}, -7, "Can get option data size, error code = 0.");
  expectRefused({{{"options", "1234567"}}}, -7, "should be larger than 8.");
  expectRefused({{kOptions, {"domcat", ""}}}, -7, "Can get domcat pattern size, error code = 0.");
  expectRefused({{{"domcat", kDomains.data.substr(0, 300)}}}, -7,
                "Failed to load domcat pattern, error code = -101");
  expectRefused({{kDomains, {"krvncat", test::packFileSet({{"krvncat.conf", ""}})}}}, -7,
                "Failed to load krvncat pattern, error code = 0");
}

// The handler by itself, for what no pattern from the producer functions can provoke.
class PatternHandler : public testing::Test {
 protected:
  int load(const std::string& path, ResourceHandlerFactory factory = nullptr) {
    RESOURCE_FACTORY_FUNC_INFO info = {factory};
    IResourceHandler* created = nullptr;
    const int rc =
        createResourceHandler(log.device(), RESOURCE_ID_PATTERN, &info, sizeof info, &created);
    handler.reset(created);
    return rc == NAVR_OK ? loadAgain(path) : rc;
  }

  int loadAgain(const std::string& path) {
    NAVREPtnFileReader reader(log.device());
    reader.setFilePath(path.data(), path.size());
    return handler->loadResource(&reader);
  }

  // A container whose header names `bodyStart`, and then sections of exactly these bytes.
  std::string writeContainer(uint32_t bodyStart, std::vector<std::string> sections) {
    std::string header;
    for (const uint32_t field : {100001u, 1u, 0u, 1u, bodyStart, 0u})
      header += test::littleEndian(field);
    sections.insert(sections.begin(), header);
    test::writeContainer(directory.file("raw"), sections);
    return directory.file("raw");
  }

  static std::string section(std::string name, const std::string& data, uint32_t statedSize) {
    name.resize(8);
    return test::littleEndian(16u) + test::littleEndian(statedSize) + name + data;
  }

  test::LogRecorder log;
  test::TempDir directory;
  Released<IResourceHandler> handler;
};

TEST_F(PatternHandler, FindsTheManifestWhereTheHeaderSays) {
  const std::string text = "NAVRE Manifest\noptions\t16";
  const std::string manifest = section("manifest", text, text.size());
  const std::string options = section("options", std::string(16, '\0'), 16);
  EXPECT_EQ(load(writeContainer(2, {"skipped", manifest, options})), HANDLER_OK);

  const std::tuple<uint32_t, std::vector<std::string>, int, const char*> cases[] = {
      {0, {manifest, options}, -8, "Invalid body start section id 0,"},
      {UINT32_MAX, {manifest, options}, -8, "Invalid section count 3,"},
      {1, {options, manifest}, -8, "Invalid section name \"options\", can't find manifest"},
      {1, {"x", options}, -8, "Failed to open manifest section #1, error code = -11."},
      {1, {manifest, "x"}, -7, "Failed to open section #2 from pattern file"},
      {1,
       {manifest, section("options", "12345678", 16)},
       -7,
       "Failed to read option data, error code = -6."},
  };
  for (const auto& [bodyStart, sections, result, reason] : cases) {
    EXPECT_EQ(load(writeContainer(bodyStart, sections)), result) << reason;
    EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, reason)) << reason;
    EXPECT_EQ(handler->getResource(), nullptr);
  }
}

TEST_F(PatternHandler, LoadsOnceAndKeepsTheHeader) {
  EXPECT_EQ(load(""), -1);
  EXPECT_EQ(load(std::string(4096, 'p')), -1);
  EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, "Length of the input file path (4096) is tool long."));
  EXPECT_EQ(loadAgain(directory.write("junk", "no pattern")), -7);

  ASSERT_EQ(loadAgain(test::writePattern(directory.path(), {{kOptions}, 7})), HANDLER_OK);
  EXPECT_EQ(loadAgain(test::writePattern(directory.path(), {{kOptions}, 8})), -2);
  ASSERT_EQ(handler->getResource()->getDataSize(), 24u);
  EXPECT_EQ(static_cast<NAVR_PTN_HEADER*>(handler->getResource()->getDataAddress())->toVersion, 7u);
}

TEST_F(PatternHandler, MakesItsSubHandlersWithTheGivenFactory) {
  const std::string path = test::writePattern(directory.path(), {{kDomains}});
  EXPECT_EQ(load(path, [](auto...) -> int { return NAVR_E_NO_MEMORY; }), -7);
  EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, "Failed to create sub resource #5, error code = -3."));
  EXPECT_EQ(load(path, [](auto...) -> int { return NAVR_OK; }), -7);
  EXPECT_TRUE(log.has(NAVR_LEVEL_ERROR, "Failed to create sub resource #5, got NULL."));
}

// Notes the slots that it is asked to fill, and negated those to empty.
struct SlotRecorder : IResourceManager {
  int init(NAVR_LOG_DEVICE*, IInstanceInfo*) override { return NAVR_OK; }
  int release() override { return NAVR_OK; }
  IResource* getResourceByID(uint32_t) override { return nullptr; }
  int releaseResource(IResource*) override { return NAVR_OK; }
  int setResourceHandlerByID(uint32_t id, IResourceHandler* handler, IResourceHandler**) override {
    slots.push_back(handler ? handler->getResource()->getResourceID() : -id);
    return result;
  }

  std::vector<int> slots;
  int result = NAVR_OK;
};

TEST_F(PatternHandler, RegistersWhatItLoadedInSlotOrder) {
  // What a failed load had already made must not turn up later.
  ASSERT_EQ(load(test::writePattern(directory.path(), {{kDomains, {"options", ""}}})), -7);
  SlotRecorder manager;
  EXPECT_EQ(handler->registerSubResource(&manager), HANDLER_OK);

  ASSERT_EQ(loadAgain(test::writePattern(directory.path(), {{kDomains, kOptions}})), HANDLER_OK);
  EXPECT_EQ(handler->registerSubResource(&manager), HANDLER_OK);
  EXPECT_EQ(handler->unregisterSubResource(&manager), HANDLER_OK);
  manager.result = NAVR_E_LOCK;
  EXPECT_EQ(handler->registerSubResource(&manager), 0);
  EXPECT_EQ(handler->unregisterSubResource(&manager), 0);
  EXPECT_THAT(manager.slots, ElementsAre(1, 5, -1, -5, 1, -1));
}

TEST_F(PatternHandler, SurvivesTheFailureOfAnyAllocation) {
  const std::string path = test::writePattern(directory.path(), {{kOptions, kDomains}});
  log.mute();
  for (size_t failAt = 0;; ++failAt) {
    const test::AllocationProbe probe(failAt);
    const int result = load(path);
    ASSERT_EQ(result == HANDLER_OK, handler && handler->getResource());
    if (!probe.hasFailed()) {
      EXPECT_EQ(result, HANDLER_OK);
      break;
    }
  }
}

}  // namespace
