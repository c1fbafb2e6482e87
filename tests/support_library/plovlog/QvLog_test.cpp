/*
 * Checks the logger from outside: a test sets a level, target or filter, writes records, then
 * compares the text that reached the disk or the console. The fixture sends records to a temporary
 * directory, and record() strips the time stamp so that the rest can be compared exactly. Logger
 * settings are shared by the whole process, so the fixture resets several of them after each test,
 * and the change of time zone happens in a child process.
 */
#include "QvLog.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/file.h>
#include <utime.h>

#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "ConfigFile.h"
#include "PLOVIPList.h"
#include "child_process.h"
#include "log_capture.h"
#include "log_state.h"
#include "owners.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

const std::string kTime = "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} ";
// Twelve characters for hh:mm:ss.mmm and one for the space after them.
constexpr size_t kTimeLength = 13;

// Must be called on the thread that writes the record, since it reads the process and thread ids
// of its caller.
std::string ids(int tag = 0) {
  return QvLog::LogStr("<%d:%d:%d> ", tag, getpid(), gettid());
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Sets the bit numbered by each type that may be logged; errors and transactions alone give 0x1 +
// 0x4 = 0x5.
int passingTypes() {
  int mask = 0;
  for (const enumLogMsgType type : {kLogErr, kLogInf, kLogTrans, kLogDbg, kLogMore})
    mask |= QvLog::canLog(type) << type;
  return mask;
}

void writeText(enumLogMsgType type, const std::string& text) {
  QvLog::writeLog3(type, nullptr, 0, nullptr, text.c_str());
}

struct SessionFilter : QvLogFilter {
  bool canLog(enumLogMsgType, const PLOVIPList& list) override {
    // Logging from inside the filter must neither recurse nor leave a record; the filter test
    // checks this by expecting an empty log.
    QV_LOG_ERR("from the filter");
    return list.Lookup(client, nullptr, 0) == 1;
  }
  int getClientSock() const override { return clientSock; }
  int getServerSock() const override { return serverSock; }
  int getSessionTag() const override { return session; }
  int getTransTag() const override { return 2 * session; }
  const void* getLogFilerTag() const override { return reinterpret_cast<void*>(0xABC); }
  int getGlobalSessionTag() const override { return 100 * session; }

  const char* client = "";
  int clientSock = 0;
  int serverSock = 0;
  int session = 0;
};

class QvLogTest : public testing::Test {
 protected:
  // Runs before the members are destroyed, so the global settings are reset while the captured log
  // is still open.
  ~QvLogTest() override {
    QvLogContext::setCurrentLogContext(nullptr);
    QvLog::setLogFilterIPList(nullptr);
    QvLog::bDupLogToConsole = false;
    plovlog::glog().keepWhenClosed = true;
  }

  // As at the start of a program.
  static void unconfigure() {
    QvLog::stopLog();
    plovlog::g_log_tag = plovlog::kNotConfigured;
  }

  // The one line written since the last call, without its time stamp.
  std::string record() {
    const std::string line = m_log.take();
    EXPECT_THAT(line.substr(0, kTimeLength), MatchesRegex(kTime));
    // The min() keeps substr() from throwing on a line shorter than the stamp, so a missing record
    // shows up as a failed check.
    return line.substr(std::min(kTimeLength, line.size()));
  }

  test::LogCapture m_log;
  test::TempDir m_dir;
};

TEST_F(QvLogTest, BuildsARecordFromWhatIsGiven) {
  const QvLogModuleInfo module("Sample", "src/sample.cpp");
  // The tab becomes a space, the line break is dropped and %s stays as it is, because the text is
  // not a format. The module name is found by the full path, which is why other/sample.cpp below
  // gets none.
  EXPECT_EQ(QvLog::writeLog3(kLogTrans, "src/sample.cpp", 7, "run", "a\tb\r\nc %s"), 1);
  EXPECT_EQ(record(), "<TRANS>" + ids() + "[Sample] a bc %s @<run> @@<sample.cpp:7>\n");

  QvLog::writeLog3(kLogMore, "other/sample.cpp", 8, "", "");
  EXPECT_EQ(record(), "<MOR>" + ids() + " @@<sample.cpp:8>\n");

  writeText(kLogInf, std::string(5000, 'x'));
  const std::string full = record();
  // An overlong record is cut to 4095 characters including the stamp, and still ends with its
  // newline.
  EXPECT_EQ(kTimeLength + full.size(), 4095u);
  EXPECT_THAT(full, EndsWith("xx\n"));
  EXPECT_EQ(strlen(QvLog::LogStr("%5000d", 1)), 4094u);

  LogPrintf_CB("%d%%", 5);
  EXPECT_EQ(record(), "<INF>" + ids() + "5%\n");
  DbgPrintf_CB("ended\n");
  EXPECT_EQ(record(), "<DBG>" + ids() + "ended\n");
}

TEST_F(QvLogTest, ExplainsErrorsAndKeepsErrno) {
  errno = EACCES;
  QvLog::logSysError(nullptr, 0, "f", "open");
  EXPECT_EQ(record(), "<ERR>" + ids() + "ERROR: 13,Permission denied, open @<f>\n");
  QvLog::logSockError(nullptr, 0, nullptr, EAI_NONAME, "lookup");
  EXPECT_EQ(record(), "<ERR>" + ids() + "lookup, h_errno: -2,Name or service not known\n");

  QvLog::setConfig("test.log", m_dir.file("missing").c_str());
  // Set again after setConfig(), which may change errno itself, so that the check covers the
  // logging call alone.
  errno = EACCES;
  QV_LOG_SYS_ERROR("lost");
  EXPECT_EQ(errno, EACCES);
}

TEST_F(QvLogTest, PrefixesNestAndBelongToOneThread) {
  {
    const QvLogPrefixHelper outer("dir/a.cpp", "outer", "n=%d", 1);
    {
      // Pads an empty string to 2000 spaces to overrun the prefix, which is cut at 1022
      // characters. When the scope ends the outer prefix is back, as the record below shows.
      const QvLogPrefixHelper inner(nullptr, "", "%2000s", "");
      EXPECT_EQ(strlen(QvLogPrefixHelper::getCurrPrefix()), 1022u);
    }
    std::thread([] { EXPECT_STREQ(QvLogPrefixHelper::getCurrPrefix(), ""); }).join();
    writeText(kLogInf, "text");
    EXPECT_EQ(record(), "<INF>" + ids() + "a.cpp, outer, n=1, text\n");
  }
  EXPECT_STREQ(QvLogPrefixHelper::getCurrPrefix(), "");
}

TEST_F(QvLogTest, LevelWordsSetTheMask) {
  // Errors pass in every case. Listed words add their own bits: inf, dbg and more give 0x1 + 0x2 +
  // 0x8 + 0x10 = 0x1B. Matching is case-sensitive, so TRUE counts as an unknown word and leaves
  // errors only.
  const std::pair<const char*, int> kCases[] = {{"true", 0xF},  {"1", 0xF},
                                                {"yes", 0xF},   {"on", 0xF},
                                                {"more", 0x1F}, {"false", 0x3},
                                                {"0", 0x3},     {"no", 0x3},
                                                {"off", 0x3},   {"", 0x1},
                                                {nullptr, 0x1}, {"TRUE", 0x1},
                                                {"trans", 0x5}, {"inf,dbg,more", 0x1B},
                                                {"debug", 0x9}};
  for (const auto& [words, mask] : kCases) {
    QvLog::setLogVerbose(words);
    EXPECT_EQ(passingTypes(), mask) << words;
  }
  // Discards whatever the loop logged, because record() expects a single line.
  m_log.take();
  QvLog::setLogVerbose(true);
  EXPECT_THAT(record(), HasSubstr("LOG level: 0xf @<"));

  // Needs a name: an unnamed temporary would be destroyed before the check.
  const QvLogDisableHelper quiet;
  EXPECT_EQ(passingTypes(), 0);
}

TEST_F(QvLogTest, AFilterMarksAndSelectsRecords) {
  QvLogContext context;
  SessionFilter filter;
  QvLogContext::setCurrentLogContext(&context);
  QvLogContext::setCurrentThreadTag(9);
  QvLogContext::setCurrentLogFilter(&filter);

  // Tags and sockets that are 0 are left out of the record, and the thread tag 9 stands in for the
  // missing global session tag. With session 3 the filter supplies 300 instead, and 3:6 for
  // session and transaction.
  filter.serverSock = 6;
  writeText(kLogInf, "text");
  EXPECT_EQ(record(), "<INF>" + ids(9) + "<0xabc> <S:6> text\n");
  filter.session = 3;
  filter.clientSock = 5;
  writeText(kLogInf, "text");
  EXPECT_EQ(record(), "<INF>" + ids(300) + "<0xabc:3:6> <C:5><S:6> text\n");

  QvLog::setLogFilterIPList(" 192.0.2.1; 10.0.0.0/8 ");
  m_log.take();
  filter.client = "10.1.2.3";
  EXPECT_EQ(passingTypes(), 0x1F);
  filter.client = "192.0.2.2";
  EXPECT_EQ(passingTypes(), 0x1);
  std::thread([] { EXPECT_EQ(passingTypes(), 0x1F); }).join();
  EXPECT_EQ(m_log.take(), "");

  // A list without any address turns the filtering off.
  QvLog::setLogFilterIPList(" ; ");
  EXPECT_EQ(passingTypes(), 0x1F);
}

TEST_F(QvLogTest, KeepsTheNewestRecordsUntilItHasAFile) {
  unconfigure();
  EXPECT_EQ(passingTypes(), 0x1F);
  // The buffer holds 4096 records, so of 5000 the first 904 (0 to 903) are lost and the oldest one
  // kept is number 904. The %s shows that kept text is not formatted again.
  for (int i = 0; i < 5000; ++i)
    writeText(kLogDbg, "%s " + std::to_string(i));

  EXPECT_FALSE(QvLog::isLogInited());
  // An empty name selects http.log. The kept debug records are still written, although the level
  // now lets only errors through.
  QvLog::setConfig("", m_dir.path().c_str());
  EXPECT_TRUE(QvLog::isLogInited());
  EXPECT_EQ(passingTypes(), 0x1);

  const std::vector<std::string> lines = linesOf(test::readLog(m_dir.path(), "http.log"));
  ASSERT_EQ(lines.size(), 4096u);
  EXPECT_THAT(lines.front(), MatchesRegex(kTime + "<DBG>" + ids() + "%s 904"));
  EXPECT_THAT(lines.back(), EndsWith("%s 4999"));
}

TEST_F(QvLogTest, EchoesOnTheConsole) {
  testing::internal::CaptureStdout();
  QvLog::bDupLogToConsole = true;
  writeText(kLogErr, "both");
  QvLog::bDupLogToConsole = false;
  unconfigure();
  writeText(kLogErr, "kept");
  // With neither name nor directory, records go to the console: the one kept from before has its
  // time stamp, later ones have none.
  QvLog::setConfig(nullptr, nullptr);
  writeText(kLogErr, "bare");

  const std::string head = "<ERR>" + ids();
  EXPECT_THAT(testing::internal::GetCapturedStdout(),
              MatchesRegex(kTime + head + "both\n" + kTime + head + "kept\n" + head + "bare\n"));
  EXPECT_EQ(record(), head + "both\n");
}

TEST_F(QvLogTest, FollowsAnIniFileWhenItsTimeChanges) {
  const auto writeSettings = [this](const std::string& words, time_t time) {
    const std::string path = m_dir.write(
        "settings", "[log]\nlogfile_prefix=ini.log\nlogfile=" + m_dir.path() + "\nlevel=" + words);
    // An explicit modification time makes the outcome independent of the clock and of how fast the
    // test runs.
    const utimbuf times = {time, time};
    utime(path.c_str(), &times);
    return path;
  };
  ConfigFile file(writeSettings("trans", 1000).c_str());
  EXPECT_EQ(QvLog::setConfig(&file, "log", "", nullptr, "level", nullptr), 0);
  EXPECT_EQ(passingTypes(), 0x5);

  // The first pass changes the level but not the time, so the old mask 0x5 stays; only the newer
  // time brings in 0xF.
  for (const auto& [time, mask] : {std::pair{1000, 0x5}, {2000, 0xF}}) {
    file.read_config(writeSettings("on", time).c_str());
    QvLog::checkLogSetting(&file);
    EXPECT_EQ(passingTypes(), mask);
  }
  EXPECT_THAT(test::readLog(m_dir.path(), "ini.log"), HasSubstr("LOG level: 0xf"));
}

TEST_F(QvLogTest, EachLocalDayHasItsOwnFile) {
  QvLog::setLogVerbose("");
  QvLog::setConfig("day.log", m_dir.path().c_str());
  // The child keeps the changed TZ away from this process. POSIX zone signs are reversed: WEST+12
  // is 12 hours behind UTC and EAST-14 is 14 hours ahead.
  test::runInChild([] {
    // 26 hours apart, so never on the same day.
    for (const char* zone : {"WEST+12", "EAST-14"}) {
      setenv("TZ", zone, true);
      writeText(kLogErr, zone);
    }
    return 0;
  });

  // The set sorts by name and the names contain the date, so the first file is the one written in
  // the western zone.
  const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(m_dir.path()),
                                              {});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_THAT(files.begin()->filename().string(), MatchesRegex("day\\.log\\.20[0-9]{6}\\.0001"));
  EXPECT_THAT(test::readFile(*files.begin()), EndsWith("WEST+12\n"));
}

TEST_F(QvLogTest, RecordsOfManyThreadsAndProcessesStayWhole) {
  constexpr int kProcesses = 3, kThreads = 4, kRecords = 50, kLength = 3000;
  const auto writeFromThreads = [](int process) {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      // Each thread owns its text and has a letter of its own: 3 processes with 4 threads use a to
      // l. The jthreads join when the vector is destroyed, so a child cannot exit before its
      // records are written.
      threads.emplace_back([text = std::string(kLength, 'a' + process * kThreads + thread)] {
        for (int i = 0; i < kRecords; ++i)
          writeText(kLogInf, QvLog::LogStr("%s", text.c_str()));
      });
    }
    return 0;
  };
  std::vector<pid_t> children;
  // Children are forked before this process starts its writers, because fork() copies only the
  // calling thread and a lock held by another would stay locked in the child.
  for (int process = 1; process < kProcesses; ++process)
    children.push_back(test::startChild([&] { return writeFromThreads(process); }));
  writeFromThreads(0);
  for (const pid_t child : children)
    EXPECT_EQ(test::waitForChild(child), 0);

  std::map<char, int> counts;
  for (const std::string& line : linesOf(m_log.take())) {
    ASSERT_EQ(line.substr(kTimeLength, 5), "<INF>");
    // A record mixed with another would contain a second letter or have the wrong length.
    ASSERT_EQ(line.substr(line.find("> ") + 2), std::string(kLength, line.back()));
    ++counts[line.back()];
  }
  EXPECT_THAT(counts, testing::SizeIs(kProcesses * kThreads));
  EXPECT_THAT(counts, testing::Each(testing::Pair(testing::_, kRecords)));
}

TEST_F(QvLogTest, TheDeviceLocksAFile) {
  const std::string path = m_dir.file("lock");
  const int fd = CSimpleDebugLog::LockAndWaitOnFile(path.c_str());
  // A flock() lock belongs to the open file description, so a second open() conflicts even within
  // one process. LOCK_NB makes the attempt fail instead of waiting forever.
  const primitives::Descriptor other(open(path.c_str(), O_RDONLY));
  EXPECT_EQ(flock(other.get(), LOCK_SH | LOCK_NB), -1);
  CSimpleDebugLog::UnlockFile(fd);
  EXPECT_EQ(flock(other.get(), LOCK_SH | LOCK_NB), 0);
  EXPECT_EQ(CSimpleDebugLog::LockAndWaitOnFile(m_dir.file("missing/lock").c_str()), -1);
}

}  // namespace
