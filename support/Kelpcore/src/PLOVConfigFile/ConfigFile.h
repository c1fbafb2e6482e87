#pragma once

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

struct ConfigFileImpl;

// An INI file in memory; docs/formats.md has the format. Threads may share one, but a pointer that
// it hands out lasts only until that value, or the whole store, changes. Results are 0 or -1.
// libzelldap relies on the layout.
class ConfigFile {
 public:
  using Section = std::map<std::string, std::string>;
  using Sections = std::map<std::string, Section>;

  ConfigFile();
  explicit ConfigFile(const char* path);
  virtual ~ConfigFile();

  // Whether the last read succeeded.
  bool ok();

  // Replace the whole store. Faulty lines are logged and skipped.
  int read_config(const char* path);
  int refresh();

  // Whether the file's size or time differs from that of the last read.
  bool check_config_file_changed(bool reload);
  time_t GetFileMTime();
  const char* GetFilename();

  // Null when there is no such key.
  const char* getparam(const char* section, const char* key);

  // The decimal number at the start of the value; 0 when it is missing or beyond 32 bits.
  int getdigitparam(const char* section, const char* key);

  // Both create the section.
  void setparam(const char* section, const char* key, const char* value);
  void unsetparam(const char* section, const char* key);

  // Write the INI form, by default to the file that was read.
  int dump();
  int dump(const char* path);
  int dump_to_FILE(FILE* out);

  // "key=value" lines without section headers, for the caller to release with delete[].
  char* Serialize();
  char* SerializeSection(const char* section);

  Sections GetRawData();

  // A whole file without its byte-order mark, for the caller to release with delete[]; or null.
  static char* ReadWarnMsg(const char* path);

  // Compares without regard to case. Null equals null, and gives 1 against any text.
  static int strcmpnull(const char* a, const char* b);

 private:
  std::unique_ptr<ConfigFileImpl> m_impl;
};
