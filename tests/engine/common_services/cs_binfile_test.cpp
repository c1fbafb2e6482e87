// The two files in data/ were written from docs/formats.md by a separate program, with OpenSSL.
#include "cs_binfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "aes.h"
#include "allocation_probe.h"
#include "sha1.h"
#include "test_files.h"
#include "test_fileset.h"
#include "test_paths.h"

namespace {

using test::littleEndian;

struct Section {
  uint32_t flags;
  std::string content;
};

constexpr char kKeyVariable[] = "NAVR_PATTERN_KEY";
const std::string kTestKey =
    "a0a1a2a3a4a5a6a7a8a9aaabacadaeafB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBFc0c1c2c3c4c5c6c7";

std::string fixture(const std::string& name) {
  return test::readFile(DATA_DIR "/" + name + ".container");
}

std::string repeated(const std::string& text, int times) {
  return times == 0 ? "" : text + repeated(text, times - 1);
}

std::string noise(size_t length) {
  std::minstd_rand random;
  std::string bytes(length, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() % 200);
  return bytes;
}

// The rest of the selected section, or "error" and the code.
std::string readRest(CS_BINFILE* file, uint32_t pieceSize = 100) {
  std::string content;
  std::string piece(pieceSize, '\0');
  for (uint32_t count = 0;; content.append(piece, 0, count)) {
    if (const int rc = cs_readBinFile(file, piece.data(), pieceSize, &count); rc != CS_OK)
      return rc == -102 ? content : "error " + std::to_string(rc);
  }
}

std::string readSection(CS_BINFILE* file, uint32_t index, uint32_t pieceSize = 100) {
  const int rc = cs_openBinFileSect(file, index);
  return rc == CS_OK ? readRest(file, pieceSize) : "error " + std::to_string(rc);
}

class BinFile : public testing::Test {
 protected:
  using Contents = std::vector<std::string>;

  BinFile() { unsetenv(kKeyVariable); }
  ~BinFile() override { unsetenv(kKeyVariable); }

  int open(uint32_t flags) {
    m_file.reset();
    CS_BINFILE* opened = nullptr;
    const int rc = cs_openBinFileEx(nullptr, m_path.get(), flags, &opened);
    m_file.reset(opened);
    return rc;
  }

  int close() {
    CS_BINFILE* closing = m_file.release();
    return cs_closeBinFile(&closing);
  }

  int write(std::string_view data) {
    return cs_writeBinFile(file(), data.data(), data.size(), nullptr);
  }

  // Leaves the file open, and goes on whatever fails: closing must tell.
  int startWith(const std::vector<Section>& sections, size_t pieceSize = SIZE_MAX) {
    const int rc = open(CS_BINFILE_WRITE);
    for (const auto& [flags, content] : sections) {
      cs_newBinFileSect(file(), flags, nullptr);
      for (size_t at = 0; at < content.size(); at += pieceSize)
        write(std::string_view(content).substr(at, pieceSize));
    }
    return rc;
  }

  Contents readAll(uint32_t pieceSize = 100) {
    if (const int rc = open(CS_BINFILE_READ); rc != CS_OK)
      return {"open " + std::to_string(rc)};
    CS_BINFILE_SECT_INFO info;
    cs_getBinFileSectInfo(file(), &info);
    Contents contents = {readRest(file(), pieceSize)};
    for (int index = 1; index < info.sectionCount; ++index)
      contents.push_back(readSection(file(), index, pieceSize));
    return contents;
  }

  Contents readAllOf(std::string_view bytes) {
    m_dir.write("file", bytes);
    return readAll();
  }

  std::string bytes() const { return test::readFile(m_dir.file("file")); }
  CS_BINFILE* file() const { return m_file.get(); }

  test::TempDir m_dir;
  cs::PathOwner m_path = test::pathOf(m_dir.file("file"));
  cs::BinFileOwner m_file;
};

TEST_F(BinFile, WritesTheSameBytesAsAnotherProgram) {
  startWith(
      {{0, "plain"}, {4, "twenty bytes of text"}, {0x101, "no digest"}, {4, "sixteen, exactly"}},
      7);
  ASSERT_EQ(close(), CS_OK);
  EXPECT_EQ(test::toHex(bytes()), test::toHex(fixture("default_key")));
  EXPECT_EQ(readAll(), (Contents{"plain", "twenty bytes of text" + std::string(12, '\0'),
                                 "no digest", "sixteen, exactly"}));
}

TEST_F(BinFile, ReadsAnotherProgramsFileAndNoticesEveryDamagedByteAndEveryCut) {
  const std::string sound = fixture("wide_records");
  const Contents contents = {"plain", repeated("compressed ", 9),
                             std::string("fourteen bytes\0\0", 16), repeated("both ", 40)};
  EXPECT_EQ(readAllOf(sound), Contents{"open -1"});
  setenv(kKeyVariable, kTestKey.c_str(), 1);
  ASSERT_EQ(readAllOf(sound), contents);

  // The header, the four sections and the table, each with the offset at which it ends.
  const std::pair<size_t, Contents> regions[] = {
      {80, {"open -1"}},
      {85, {"open -103"}},
      {107, {contents[0], "error -103", contents[2], contents[3]}},
      {123, {contents[0], contents[1], "error -103", contents[3]}},
      {139, {contents[0], contents[1], contents[2], "error -103"}},
      {sound.size(), {"open -1"}},
  };
  size_t at = 0;
  for (const auto& [end, expected] : regions) {
    for (; at < end; ++at) {
      std::string damaged = sound;
      damaged[at] ^= 1 << at % 8;
      EXPECT_EQ(readAllOf(damaged), expected) << at;
      const char* const cut = at == 0 ? "open -102" : at < 64 ? "open -103" : "open -1";
      EXPECT_EQ(readAllOf(sound.substr(0, at)), Contents{cut}) << at;
    }
  }
}

TEST_F(BinFile, ReadsBackEveryKindOfSectionInPiecesOfAnySize) {
  std::vector<Section> sections;
  Contents expected;
  for (uint32_t flags = 0; flags < 8; ++flags) {
    for (const std::string& content :
         {noise(0), noise(15), noise(65536), noise(70001), std::string(70000, 'x')}) {
      sections.push_back({flags, content});
      const bool isPadded = flags == 4 || flags == 5;
      expected.push_back(content + std::string(isPadded ? -content.size() % 16 : 0, '\0'));
    }
  }
  for (const uint32_t pieceSize : {23, 65536, 100000}) {
    startWith(sections, pieceSize);
    ASSERT_EQ(close(), CS_OK);
    // This also shows that writing left the caller's bytes alone, from the second round on.
    EXPECT_TRUE(readAll(pieceSize) == expected) << pieceSize;
  }
}

TEST_F(BinFile, SelectsSectionsInAnyOrderAndKeepsToItsMode) {
  for (const uint32_t flags : {0, 3, 4, 6})
    EXPECT_EQ(open(flags), -1);
  ASSERT_EQ(open(CS_BINFILE_WRITE), CS_OK);
  ASSERT_EQ(close(), CS_OK);
  EXPECT_EQ(readAll(), Contents{""});

  ASSERT_EQ(open(CS_BINFILE_WRITE), CS_OK);
  EXPECT_EQ(write("implicit"), CS_OK);
  uint32_t index = 0;
  EXPECT_EQ(cs_newBinFileSect(file(), 6, &index), CS_OK);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(write("second"), CS_OK);
  EXPECT_EQ(readRest(file()), "error -1");
  ASSERT_EQ(close(), CS_OK);

  ASSERT_EQ(open(CS_BINFILE_READ), CS_OK);
  EXPECT_EQ(write("x"), -1);
  EXPECT_EQ(cs_newBinFileSect(file(), 0, nullptr), -1);
  char half[3];
  ASSERT_EQ(cs_openBinFileSect(file(), 1), CS_OK);
  EXPECT_EQ(cs_readBinFile(file(), half, sizeof half, nullptr), CS_OK);
  EXPECT_EQ(readSection(file(), 0), "implicit");
  EXPECT_EQ(readSection(file(), 1), "second");
  EXPECT_EQ(readSection(file(), 2), "error -1");
  CS_BINFILE_SECT_INFO info;
  ASSERT_EQ(cs_getBinFileSectInfo(file(), &info), CS_OK);
  EXPECT_EQ(info.currentSection, 1);
}

TEST_F(BinFile, RewritesASectionButNeverBeyondIt) {
  startWith({{0, "12345"}, {4, "fourteen bytes"}, {6, "last"}});
  EXPECT_EQ(cs_openBinFileSect(file(), 2), -1);
  ASSERT_EQ(cs_openBinFileSect(file(), 0), CS_OK);
  EXPECT_EQ(write("abcdef"), -1);
  EXPECT_EQ(write("abc"), CS_OK);
  EXPECT_EQ(write("def"), -1);
  EXPECT_EQ(write("d"), CS_OK);
  EXPECT_EQ(cs_newBinFileSect(file(), 0, nullptr), -1);

  ASSERT_EQ(cs_openBinFileSect(file(), 1), CS_OK);
  EXPECT_EQ(write("sixteen, exactly"), CS_OK);
  EXPECT_EQ(write("!"), -1);
  ASSERT_EQ(close(), CS_OK);
  EXPECT_EQ(readAll(), (Contents{"abcd", "sixteen, exactly", "last"}));
}

TEST_F(BinFile, AMalformedKeyOpensNothingAndHarmsNothing) {
  m_dir.write("file", fixture("default_key"));
  for (const std::string& key :
       {std::string(), kTestKey.substr(1), kTestKey + '0', 'g' + kTestKey.substr(1)}) {
    setenv(kKeyVariable, key.c_str(), 1);
    EXPECT_EQ(open(CS_BINFILE_READ), -1);
    EXPECT_EQ(open(CS_BINFILE_WRITE), -1);
  }
  EXPECT_EQ(bytes(), fixture("default_key"));
}

// One section without a digest, in a container whose header digest is right whatever it claims.
struct Forgery {
  std::string data = "data";
  uint16_t headerSize = 64;
  uint16_t entrySize = 48;
  uint32_t count = 1;
  uint32_t flags = 1;
  uint64_t offset = 64;
  uint64_t length = data.size();

  std::string bytes() const {
    const std::string key = test::fromHex(kTestKey);
    std::string table = littleEndian(flags) + littleEndian(offset) + littleEndian(length);
    table.resize(count == 0 ? 0 : entrySize);
    std::string header = littleEndian(headerSize) + littleEndian(entrySize) + key.substr(32) +
                         littleEndian(0u) + littleEndian(count);
    header.resize(44);

    const std::string covered =
        header + table + littleEndian<uint64_t>(64 + data.size() - headerSize);
    primitives::Sha1 sha1;
    sha1.update(covered.data(), covered.size());
    const auto digest = sha1.digest();
    header.insert(header.begin(), digest.begin(), digest.end());

    primitives::Aes::Block chain;
    std::copy_n(&key[16], chain.size(), chain.begin());
    auto* const blocks = reinterpret_cast<uint8_t*>(header.data());
    primitives::Aes(reinterpret_cast<const uint8_t*>(key.data()), 16)
        .encryptCbc(chain, blocks, blocks, 4);
    return header + data + table;
  }
};

TEST_F(BinFile, ChecksWhatAWellSealedFileClaims) {
  setenv(kKeyVariable, kTestKey.c_str(), 1);
  const std::string stream = test::fromHex("78da4b492c4904000400019b");  // Of "data".
  const std::pair<Forgery, const char*> cases[] = {
      {{}, "data"},
      {{.entrySize = 16}, "data"},
      {{.data = stream, .flags = 3}, "data"},
      {{.data = stream.substr(0, 7), .flags = 3}, "error -1"},
      {{.flags = 3}, "error -1"},
      {{.headerSize = 48}, "open -1"},
      {{.entrySize = 0}, "open -1"},
      {{.entrySize = 0, .count = UINT32_MAX}, "open -1"},
      {{.entrySize = 40}, "open -1"},
      {{.count = 0}, "open -1"},
      {{.count = 0x10000001}, "open -1"},  // Times 48, this is 48 in 32 bits.
      {{.offset = 63}, "open -1"},
      {{.offset = 65}, "open -1"},
      {{.offset = 0x100000040}, "open -1"},
      {{.flags = 5}, "open -1"},
      {{.flags = 5, .length = UINT64_MAX}, "open -1"},
  };
  for (const auto& forged : cases)
    EXPECT_EQ(readAllOf(forged.first.bytes()), Contents{forged.second}) << &forged - cases;
}

TEST_F(BinFile, ADiskThatIsFullForAMomentLeavesNoValidFile) {
  const std::vector<Section> sections = {{0, "first"}, {6, noise(20000)}, {0, noise(100)}};
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  for (const rlim_t room : {0, 66, 5000, 19000}) {
    const rlimit limit = {room, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    startWith(sections);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(close(), -1) << room;
    EXPECT_NE(open(CS_BINFILE_READ), CS_OK) << room;
  }
  std::signal(SIGXFSZ, oldHandler);
}

TEST_F(BinFile, AFailedAllocationLeavesNoValidFile) {
  const std::vector<Section> sections(21, {6, "content"});
  for (size_t failAt = 0;; ++failAt) {
    const test::AllocationProbe probe(failAt);
    const int opened = startWith(sections);
    const int closed = close();
    if (!probe.hasFailed())
      break;
    EXPECT_TRUE(opened == -2 || (opened == CS_OK && closed < 0)) << failAt;
    EXPECT_NE(open(CS_BINFILE_READ), CS_OK) << failAt;
  }
  EXPECT_EQ(readAll(), Contents(21, "content"));
}

}  // namespace
