#include "ini_format.h"

#include "QvLog.h"
#include "ascii.h"

namespace kelpcore {
namespace {

constexpr std::string_view kBlanks = " \t";

// Without the line end, and cut at a NUL. False when there is no further line.
bool readLine(FILE* in, std::string& line) {
  line.clear();
  int c = 0;
  while ((c = getc_unlocked(in)) != EOF && c != '\n')
    line.push_back(static_cast<char>(c));
  if (c == EOF && (line.empty() || std::ferror(in)))
    return false;

  line.resize(std::min(line.find('\0'), line.size()));
  if (line.ends_with('\r'))
    line.pop_back();
  return true;
}

std::string_view nameAtStartOf(std::string_view text) {
  return text.substr(0, text.find_first_of(" \t\r=]"));
}

class IniParser {
 public:
  explicit IniParser(ConfigFile::Sections& sections) : m_sections(sections) {}

  void parse(std::string_view line) {
    if (++m_lineNumber == 1)
      line = withoutByteOrderMark(line);
    line = ascii::trimLeft(line, kBlanks);
    if (line.starts_with('['))
      parseHeader(line.substr(1));
    else if (!line.empty() && !line.starts_with('#'))
      parseKey(line);
  }

 private:
  void parseHeader(std::string_view text) {
    const std::string_view name = nameAtStartOf(text);
    if (name.empty() || text.find(']') == text.npos)
      QV_LOG_INF("ERROR: Syntax error at line %d : closing ']' missing\n", m_lineNumber);
    else
      m_current = &m_sections[std::string(name)];
  }

  void parseKey(std::string_view text) {
    const std::string_view key = nameAtStartOf(text);
    const std::string_view rest = ascii::trimLeft(text.substr(key.size()), kBlanks);
    if (!rest.starts_with('='))
      QV_LOG_INF("ERROR: Syntax error at line %d : '=' missing\n", m_lineNumber);
    else if (!m_current)
      QV_LOG_INF("ERROR: Section not defined at line %d\n", m_lineNumber);
    else
      (*m_current)[std::string(key)] = ascii::trimLeft(rest.substr(1), kBlanks);
  }

  ConfigFile::Sections& m_sections;
  ConfigFile::Section* m_current = nullptr;
  int m_lineNumber = 0;
};

}  // namespace

bool readIni(FILE* in, ConfigFile::Sections& sections) {
  IniParser parser(sections);
  for (std::string line; readLine(in, line);)
    parser.parse(line);
  return !std::ferror(in);
}

std::string formatIni(const ConfigFile::Sections& sections) {
  std::string text;
  for (const auto& [name, section] : sections)
    text.append("[").append(name).append("]\n").append(formatKeys(section));
  return text;
}

std::string formatKeys(const ConfigFile::Section& section) {
  std::string text;
  for (const auto& [key, value] : section)
    text.append(key).append("=").append(value).append("\n");
  return text;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace kelpcore
