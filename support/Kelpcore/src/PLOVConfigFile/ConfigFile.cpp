#include "ConfigFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "PLOVLock.h"
#include "PLOVMutex.h"
#include "QvLog.h"
#include "ascii.h"
#include "c_text.h"
#include "ini_format.h"
#include "number_text.h"
#include "owners.h"

using namespace kelpcore;
using primitives::orEmpty;

static_assert(sizeof(ConfigFile) == 2 * sizeof(void*));

struct ConfigFileImpl {
  ConfigFile::Sections sections;
  PLOVMutex lock{true};

  // Of the last successful read.
  std::string filename;
  struct stat fileStat = {};
  bool okFlag = false;
};

namespace {

char* newText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  copy[text.copy(copy, text.size())] = '\0';
  return copy;
}

primitives::FileOwner openFile(const char* path, const char* mode) {
  primitives::FileOwner file(std::fopen(path, mode));
  if (!file)
    QV_LOG_DBG("Failed to open %s\n", path);
  return file;
}

}  // namespace

ConfigFile::ConfigFile() : m_impl(std::make_unique<ConfigFileImpl>()) {}

ConfigFile::ConfigFile(const char* path) : ConfigFile() {
  read_config(path);
}

ConfigFile::~ConfigFile() = default;

bool ConfigFile::ok() {
  const PLOVLock guard(m_impl->lock);
  return m_impl->okFlag;
}

int ConfigFile::read_config(const char* path) {
  const PLOVLock guard(m_impl->lock);
  // A copy, since `path` may be a value of the store that is about to be emptied.
  const std::string name = orEmpty(path);
  m_impl->sections.clear();
  m_impl->okFlag = false;
  m_impl->fileStat = {};

  QV_LOG_DBG("Read .ini file %s\n", name.c_str());
  const primitives::FileOwner file = openFile(name.c_str(), "re");
  if (!file)
    return -1;
  if (!readIni(file.get(), m_impl->sections)) {
    QV_LOG_INF("ERROR: Failed to read %s\n", name.c_str());
    return -1;
  }

  m_impl->filename = name;
  m_impl->okFlag = true;
  fstat(fileno(file.get()), &m_impl->fileStat);
  return 0;
}

int ConfigFile::refresh() {
  const PLOVLock guard(m_impl->lock);
  return read_config(GetFilename());
}

bool ConfigFile::check_config_file_changed(bool reload) {
  const PLOVLock guard(m_impl->lock);
  struct stat now = {};
  if (stat(GetFilename(), &now) != 0)
    return false;
  if (now.st_size == m_impl->fileStat.st_size && now.st_mtime == m_impl->fileStat.st_mtime)
    return false;

  if (reload)
    refresh();
  return true;
}

time_t ConfigFile::GetFileMTime() {
  const PLOVLock guard(m_impl->lock);
  return m_impl->fileStat.st_mtime;
}

const char* ConfigFile::GetFilename() {
  const PLOVLock guard(m_impl->lock);
  return m_impl->filename.c_str();
}

const char* ConfigFile::getparam(const char* section, const char* key) {
  section = orEmpty(section);
  key = orEmpty(key);

  const PLOVLock guard(m_impl->lock);
  const auto keys = m_impl->sections.find(section);
  if (keys == m_impl->sections.end()) {
    QV_LOG_DBG("NOT FOUND SECTION: %s, [%s], %s ", GetFilename(), section, key);
    return nullptr;
  }
  const auto entry = keys->second.find(key);
  if (entry == keys->second.end()) {
    QV_LOG_DBG("NOT FOUND KEY: %s, [%s], %s ", GetFilename(), section, key);
    return nullptr;
  }
  return entry->second.c_str();
}

int ConfigFile::getdigitparam(const char* section, const char* key) {
  const PLOVLock guard(m_impl->lock);
  const auto number = primitives::parseUint32(orEmpty(getparam(section, key)));
  return number.outOfRange ? 0 : static_cast<int>(number.value);
}

void ConfigFile::setparam(const char* section, const char* key, const char* value) {
  const PLOVLock guard(m_impl->lock);
  m_impl->sections[orEmpty(section)][orEmpty(key)] = orEmpty(value);
}

void ConfigFile::unsetparam(const char* section, const char* key) {
  const PLOVLock guard(m_impl->lock);
  m_impl->sections[orEmpty(section)].erase(orEmpty(key));
}

int ConfigFile::dump() {
  const PLOVLock guard(m_impl->lock);
  return dump(GetFilename());
}

int ConfigFile::dump(const char* path) {
  const PLOVLock guard(m_impl->lock);
  primitives::FileOwner file = openFile(orEmpty(path), "we");
  if (!file || dump_to_FILE(file.get()) != 0)
    return -1;
  return std::fclose(file.release()) == 0 ? 0 : -1;
}

int ConfigFile::dump_to_FILE(FILE* out) {
  const PLOVLock guard(m_impl->lock);
  return std::fputs(formatIni(m_impl->sections).c_str(), out) >= 0 && std::fflush(out) == 0 ? 0
                                                                                            : -1;
}

char* ConfigFile::Serialize() {
  const PLOVLock guard(m_impl->lock);
  std::string text;
  for (const auto& [name, section] : m_impl->sections)
    text += formatKeys(section);
  return newText(text);
}

char* ConfigFile::SerializeSection(const char* section) {
  const PLOVLock guard(m_impl->lock);
  const auto keys = m_impl->sections.find(orEmpty(section));
  return newText(keys == m_impl->sections.end() ? "" : formatKeys(keys->second));
}

ConfigFile::Sections ConfigFile::GetRawData() {
  const PLOVLock guard(m_impl->lock);
  return m_impl->sections;
}

char* ConfigFile::ReadWarnMsg(const char* path) {
  QV_LOG_DBG("ReadWarnMsg: load warning message file %s.", orEmpty(path));
  const primitives::Descriptor file(open(orEmpty(path), O_RDONLY | O_CLOEXEC));
  if (!file) {
    QV_LOG_DBG("ReadWarnMsg: could not open file.");
    return nullptr;
  }
  struct stat status = {};
  if (fstat(file.get(), &status) != 0) {
    QV_LOG_DBG("ReadWarnMsg: bad file handle.");
    return nullptr;
  }
  std::string text(status.st_size, '\0');
  if (read(file.get(), text.data(), text.size()) != status.st_size) {
    QV_LOG_DBG("ReadWarnMsg: could not read data.");
    return nullptr;
  }
  return newText(withoutByteOrderMark(text));
}

int ConfigFile::strcmpnull(const char* a, const char* b) {
  return a && b ? ascii::compareIgnoreCase(a, b) : a != b;
}
