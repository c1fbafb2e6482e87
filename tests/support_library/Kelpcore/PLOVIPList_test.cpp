#include "PLOVIPList.h"

#include <gmock/gmock.h>

#include "log_capture.h"
#include "test_files.h"

using testing::HasSubstr;

namespace {

// The text of the entry that matches, or "-".
std::string match(const PLOVIPList& list, const char* address) {
  char entry[64];
  return list.Lookup(address, entry, sizeof entry) == 1 ? entry : "-";
}

}  // namespace

TEST(PLOVIPList, EachKindOfEntryMatchesItsAddresses) {
  const struct {
    const char *entry, *logged, *inside, *outside;
  } kCases[] = {
      {"192.0.2.7", "192.0.2.7", "192.0.2.7", "::ffff:192.0.2.7"},
      {"2001:db8::7", "2001:db8::7", "2001:DB8:0::7", "2001:db8::8"},
      {"localhost", "localhost", "127.0.0.1", "127.0.0.2"},
      {"localhost/8", "127.0.0.1/8", "127.9.9.9", "128.0.0.1"},
      {"192.0.2.0 / 25", "192.0.2.0/25", "::ffff:192.0.2.127", "192.0.2.128"},
      {"2001:db8::/32", "2001:db8::/32", "2001:db8:1::1", "2001:db9::"},
      {"10.0.0.0/255.0.255.0", "10.0.0.0/255.0.255.0", "10.9.0.9", "10.0.9.0"},
      {"10.0.0.1/0.0.0.0", "10.0.0.1", "10.0.0.1", "10.0.0.2"},
      {"10.0.0.5 - 10.0.1.5", "10.0.0.5-10.0.1.5", "10.0.1.5", "10.0.1.6"},
      {"::5-::1:0", "::5-::0.1.0.0", "::ffff", "::4"},
      {"10.0.0.5-10.0.1.5/24", "10.0.0.5-10.0.1.5/24", "10.0.0.255", "10.0.1.0"},
      {"10.0.0.5-10.0.1.5/255.0.0.0", "10.0.0.5-10.0.1.5/255.0.0.0", "10.0.1.0", "10.0.0.4"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    test::LogCapture log;
    PLOVIPList list;
    list.AddLine(c.entry);
    EXPECT_EQ(match(list, c.inside), c.entry);
    EXPECT_EQ(match(list, c.outside), "-");
    EXPECT_EQ(list.Lookup(QvSocketAddress(c.inside, 80, true)), 1);
    EXPECT_THAT(log.take(), HasSubstr("Node " + std::string(c.logged) + " @<AddLine>"));
  }
}

TEST(PLOVIPList, ReportsAndSkipsAFaultyEntry) {
  for (const char* entry : {"10.0.0.0/0", "10.0.0.0/-8", "10.0.0.0/", "10.0.0.0/x", "10.0.0.0/256",
                            "10.0.0.0/264", "10.0.0.0/4294967304", "10.0.0.0/8/8",
                            "::/ffff::", "/8", "10.0.0.1-::1", "10.0.0.1-no..such", "no..such"}) {
    test::LogCapture log;
    PLOVIPList list;
    list.AddLine(entry);
    EXPECT_EQ(list.GetNodeCount(), 0) << entry;
    EXPECT_THAT(log.take(), HasSubstr("Invalid address at line [0] in []"));
  }
}

TEST(PLOVIPList, ReadsAFileInOrderPastCommentsAndFaults) {
  const test::TempDir dir;
  const std::string longLine = "10.0.0.1" + std::string(580, ' ') + "::1/0\n";
  const std::string path =
      dir.write("list", " # 10.0.0.9\n\r\n; note\n" + longLine +
                            "\t10.0.0.0/8 # wide; really\r\n10.1.0.0/16;x\n::2");
  test::LogCapture log;
  const PLOVIPList list(path.c_str());
  EXPECT_EQ(list.GetNodeCount(), 4);
  EXPECT_EQ(match(list, "10.0.0.1"), "10.0.0.1");
  EXPECT_EQ(match(list, "10.1.0.1"), "10.0.0.0/8");
  EXPECT_EQ(match(list, "::2"), "::2");
  const std::string records = log.take();
  EXPECT_THAT(records, HasSubstr("Invalid address at line [5] in [" + path + "]"));
  EXPECT_THAT(records, testing::Not(testing::ContainsRegex("at line \\[[^5]")));
}

TEST(PLOVIPList, OnlyAReadableFileReplacesTheEntries) {
  const test::TempDir dir;
  test::LogCapture log;
  PLOVIPList list;
  list.AddLine("10.0.0.1");
  EXPECT_EQ(list.Read(nullptr), -1);
  EXPECT_EQ(list.Read(dir.file("absent").c_str()), -1);
  EXPECT_EQ(list.Read(dir.path().c_str()), -1);
  EXPECT_EQ(match(list, "10.0.0.1"), "10.0.0.1");
  EXPECT_THAT(log.take(), testing::ContainsRegex("No filename specified.*absent] with \\[2:.*"
                                                 "with \\[21:"));

  EXPECT_EQ(list.Read(dir.write("list", "10.0.0.2\n").c_str()), 0);
  EXPECT_EQ(match(list, "10.0.0.1"), "-");
}

TEST(PLOVIPList, SplitsAtCommasOnlyAfterTheLastSemicolon) {
  char items[] = "10.0.0.1/8,10.0.0.2;; 10.0.0.3 ;10.0.0.4, 10.0.0.5,";
  PLOVIPList list;
  list.AddMultiItems(items);
  EXPECT_EQ(list.GetNodeCount(), 3);
  EXPECT_EQ(match(list, "10.0.0.2"), "-");
  EXPECT_EQ(match(list, "10.0.0.3"), "10.0.0.3");
  EXPECT_EQ(match(list, "10.0.0.5"), "10.0.0.5");
}

TEST(PLOVIPList, WritesTheEntryOnlyWhenItWasLookedFor) {
  PLOVIPList list;
  char out[5] = "old";
  EXPECT_EQ(list.Lookup("10.0.0.1", out, sizeof out), 0);
  list.AddLine("127.0.0.0/8");
  EXPECT_EQ(list.Lookup("localhost", out, sizeof out), 0);
  EXPECT_STREQ(out, "old");
  EXPECT_EQ(list.Lookup("127.0.0.1", out, sizeof out), 1);
  EXPECT_STREQ(out, "127.");
  EXPECT_EQ(list.Lookup("10.0.0.1", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
}

TEST(PLOVIPList, CopiesAreIndependent) {
  PLOVIPList list;
  list.AddLine("10.0.0.1");
  const PLOVIPList copy = list;
  PLOVIPList assigned;
  assigned = list;
  list.Clear();
  EXPECT_EQ(list.GetNodeCount(), 0);
  EXPECT_EQ(copy.GetNodeCount(), 1);
  EXPECT_EQ(assigned.GetNodeCount(), 1);
}
