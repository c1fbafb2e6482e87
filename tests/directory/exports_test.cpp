#include <sstream>

#include <gmock/gmock.h>

#include "test_process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The beginning of each name as nm shows it, separated by blanks.
constexpr const char* kExports = R"(
  TrimStringSpace( ReverseDomainName( QvSocketHelper::trim[abi:cxx11](
  PLOVMutex::PLOVMutex(bool) PLOVMutex::~ PLOVRWLock::PLOVRWLock() PLOVRWLock::~
  PLOVLock::PLOVLock(PLOVBaseMutex&) PLOVLock::~ PLOVRLock::PLOVRLock(PLOVRWLock&) PLOVRLock::~
  PLOVWLock::PLOVWLock(PLOVRWLock&) PLOVWLock::~
  QvLog::canLog(enumLogMsgType) QvLog::LogStr( QvLog::writeLog3(enumLogMsgType,
  QvLogPrefixHelper::QvLogPrefixHelper( QvLogPrefixHelper::~
  ConfigFile::ConfigFile(char ConfigFile::~ ConfigFile::ok() ConfigFile::getparam(
  ConfigFile::getdigitparam( ToBase64( Base64Decode NewDecryptStr(
  qv_le_read_int2 qv_le_read_int4 qv_be_write_int2 PLOV_MD5Init PLOV_MD5Update PLOV_MD5Final)";

std::string definedSymbols(const char* file) {
  return test::runCommand({"nm", "--dynamic", "--defined-only", "--demangle", file}).out;
}

TEST(Exports, BothProgramsOfferWhatTheLibraryHasNoCopyOf) {
  const std::string dirscout = definedSymbols(DIRSCOUT);
  const std::string ldapvet = definedSymbols(LDAPVET);
  const std::string library = definedSymbols(ZELLDAP);
  std::istringstream names(kExports);
  for (std::string name; names >> name;) {
    EXPECT_THAT(dirscout, HasSubstr(" T " + name));
    EXPECT_THAT(ldapvet, HasSubstr(" T " + name));
    EXPECT_THAT(library, Not(HasSubstr(" T " + name)));
  }
}

}  // namespace
