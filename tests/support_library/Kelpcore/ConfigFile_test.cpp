#include "ConfigFile.h"

#include <thread>

#include <gmock/gmock.h>

#include "log_capture.h"
#include "owners.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;

std::string adopt(char* text) {
  return std::unique_ptr<char[]>(text).get();
}

class ConfigFileTest : public testing::Test {
 protected:
  ConfigFile read(std::string_view text) { return ConfigFile(m_dir.write("ini", text).c_str()); }

  test::TempDir m_dir;
};

TEST_F(ConfigFileTest, ReadsTheFormat) {
  const std::string longValue(20000, 'v');
  const std::pair<std::string, ConfigFile::Sections> kCases[] = {
      {"\xEF\xBB\xBF[a]\r\nk=v\r\n", {{"a", {{"k", "v"}}}}},
      {" \t[a] rest\n\n  # c=d\n k \t= \tv # w  ", {{"a", {{"k", "v # w  "}}}}},
      {"[a]\nk=1\nK=\n=2\n[b]\n[a]\nk=x=y\n",
       {{"a", {{"k", "x=y"}, {"K", ""}, {"", "2"}}}, {"b", {}}}},
      {"[two words]\nk=" + longValue + "\nl=1", {{"two", {{"k", longValue}, {"l", "1"}}}}},
      {"[a]\nk=v\0hidden\nl=w\n"s, {{"a", {{"k", "v"}, {"l", "w"}}}}},
      {"", {}},
  };
  for (const auto& [text, sections] : kCases) {
    ConfigFile file = read(text);
    EXPECT_TRUE(file.ok());
    EXPECT_EQ(file.GetRawData(), sections) << text;
  }
}

TEST_F(ConfigFileTest, ReportsAndSkipsFaultyLines) {
  test::LogCapture log;
  ConfigFile file = read("k=v\n[a]\n[ ]\n[b\ntwo words=v\nk=v\n");
  EXPECT_TRUE(file.ok());
  EXPECT_EQ(file.GetRawData(), (ConfigFile::Sections{{"a", {{"k", "v"}}}}));
  EXPECT_THAT(log.take(), AllOf(HasSubstr("ERROR: Section not defined at line 1 "),
                                HasSubstr("Syntax error at line 3 : closing ']' missing"),
                                HasSubstr("Syntax error at line 4 : closing ']' missing"),
                                HasSubstr("Syntax error at line 5 : '=' missing")));
}

TEST_F(ConfigFileTest, LooksUpTextsAndNumbers) {
  ConfigFile file = read("[n]\nport=389 tcp\nhuge=4294967296\nall=4294967295\nminus=-1\nword=x\n");
  EXPECT_STREQ(file.getparam("n", "port"), "389 tcp");
  EXPECT_EQ(file.getparam("N", "port"), nullptr);
  EXPECT_EQ(file.getparam("n", "none"), nullptr);
  for (const auto& [key, number] :
       {std::pair{"port", 389}, {"huge", 0}, {"all", -1}, {"minus", -1}, {"word", 0}, {"none", 0}})
    EXPECT_EQ(file.getdigitparam("n", key), number) << key;

  EXPECT_EQ(ConfigFile::strcmpnull("Yes", "yES"), 0);
  EXPECT_EQ(ConfigFile::strcmpnull(nullptr, nullptr), 0);
  EXPECT_EQ(ConfigFile::strcmpnull(nullptr, ""), 1);
}

TEST_F(ConfigFileTest, WritesInOrderAndReportsAFailedWrite) {
  ConfigFile file = read("# note\n[b]\nz = 1\ngone=1\n");
  file.setparam("b", "y", "2");
  file.setparam("a", "x", "3");
  file.unsetparam("b", "gone");
  file.unsetparam("c", "none");

  EXPECT_EQ(file.dump(), 0);
  EXPECT_EQ(test::readFile(file.GetFilename()), "[a]\nx=3\n[b]\ny=2\nz=1\n[c]\n");
  EXPECT_EQ(adopt(file.Serialize()), "x=3\ny=2\nz=1\n");
  EXPECT_EQ(adopt(file.SerializeSection("b")), "y=2\nz=1\n");
  EXPECT_EQ(adopt(file.SerializeSection("none")), "");

  EXPECT_EQ(file.dump(m_dir.path().c_str()), -1);
  EXPECT_EQ(file.dump("/dev/full"), -1);
  EXPECT_EQ(file.dump_to_FILE(primitives::FileOwner(fopen("/dev/full", "w")).get()), -1);
}

TEST_F(ConfigFileTest, NoticesAChangeAndSurvivesAFailedRead) {
  EXPECT_FALSE(ConfigFile().ok());
  EXPECT_FALSE(ConfigFile().check_config_file_changed(true));

  ConfigFile file = read("[a]\nk=1\n");
  EXPECT_FALSE(file.check_config_file_changed(true));
  const std::string path = m_dir.write("ini", "[a]\nk=22\n");
  EXPECT_TRUE(file.check_config_file_changed(false));
  EXPECT_EQ(file.getdigitparam("a", "k"), 1);
  EXPECT_TRUE(file.check_config_file_changed(true));
  EXPECT_EQ(file.getdigitparam("a", "k"), 22);

  for (const std::string& unreadable : {m_dir.file("missing"), m_dir.path()}) {
    EXPECT_EQ(file.read_config(unreadable.c_str()), -1);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.getparam("a", "k"), nullptr);
    EXPECT_EQ(file.GetFileMTime(), 0);
    EXPECT_EQ(file.GetFilename(), path);
    EXPECT_EQ(file.refresh(), 0);
  }
}

TEST_F(ConfigFileTest, ThreadsShareOne) {
  ConfigFile file = read("[a]\nk=7\n");
  const std::jthread reloader([&] {
    for (int i = 0; i < 200; ++i)
      file.refresh();
  });
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(file.getdigitparam("a", "k"), 7);
}

TEST_F(ConfigFileTest, ReadsAWarningMessage) {
  const std::string path = m_dir.write("warning", "\xEF\xBB\xBF<p>\r\nBlocked");
  EXPECT_EQ(adopt(ConfigFile::ReadWarnMsg(path.c_str())), "<p>\r\nBlocked");
  EXPECT_EQ(ConfigFile::ReadWarnMsg(m_dir.file("missing").c_str()), nullptr);
  EXPECT_EQ(ConfigFile::ReadWarnMsg(m_dir.path().c_str()), nullptr);
}

}  // namespace
