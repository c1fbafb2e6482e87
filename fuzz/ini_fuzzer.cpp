// INI files. Input: the file.
#include "ConfigFile.h"
#include "fuzz_input.h"
#include "test_files.h"

// Parses the input from a file and walks the raw sections and keys: looking each one up again must
// give the same value. The serialised sections, the whole file and the warning text come back as
// arrays that the caller deletes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::TempDir directory;
  const std::string path = directory.write("file.ini", fuzz::Input(data, size).rest());

  ConfigFile file(path.c_str());
  REQUIRE(file.ok());
  for (const auto& [section, keys] : file.GetRawData()) {
    for (const auto& [key, value] : keys) {
      REQUIRE(file.getparam(section.c_str(), key.c_str()) == value);
      file.getdigitparam(section.c_str(), key.c_str());
    }
    delete[] file.SerializeSection(section.c_str());
  }
  delete[] file.Serialize();
  delete[] ConfigFile::ReadWarnMsg(path.c_str());
  return 0;
}
