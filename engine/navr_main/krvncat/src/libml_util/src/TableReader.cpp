#include "TableReader.h"

#include <cstring>

#include "ml_log.h"
#include "safe_string.h"

namespace ml {
namespace {

// A table cannot hold this number: it stands for a text that is none.
constexpr int kNoNumber = -99999;

}  // namespace

std::optional<TableLine::Entry<const char*>> TableLine::asText() const {
  for (const char separator : {'\t', '='}) {
    if (char* cut = strchr(text, separator)) {
      *cut = '\0';
      return {{text, cut + 1}};
    }
  }
  if (path)
    ML_LOG("warning: no tab file=%s line %d: %s\n", path, number, text);
  else
    ML_LOG("warning: no tab line %d: %s\n", number, text);
  return std::nullopt;
}

std::optional<TableLine::Entry<int>> TableLine::asInt() const {
  const auto halves = asText();
  if (!halves)
    return std::nullopt;
  if (const int value = safe_atoi(halves->value, kNoNumber); value != kNoNumber)
    return {{halves->key, value}};
  ML_LOG("warning: bad # file=%s line %d: %s\n", path, number, text);
  return std::nullopt;
}

std::optional<TableLine::Entry<double>> TableLine::asDouble(bool keyFirst) const {
  auto halves = asText();
  if (!halves)
    return std::nullopt;
  if (!keyFirst)
    std::swap(halves->key, halves->value);
  if (const double value = safe_atof(halves->value, kNoNumber); value != kNoNumber)
    return {{halves->key, value}};

  if (path)
    ML_LOG("warning: file=%s bad number value on line %d: %s\n", path, number, text);
  else
    ML_LOG("warning: bad number value on line %d: %s\n", number, text);
  return std::nullopt;
}

void TableLine::warnOfDuplicate(const char* key) const {
  if (path)
    ML_LOG("warning: duplicated key file=%s line %d: %s\n", path, number, key);
  else
    ML_LOG("warning: duplicated key line %d: %s\n", number, key);
}

TableReader::TableReader(const char* path)
    : m_path(path), m_file(path ? fopen(path, "re") : nullptr) {}

TableReader::TableReader(const char* data, unsigned length) : m_memory{data, length, 0} {}

std::optional<TableLine> TableReader::next() {
  LineSource source = m_file ? LineSource(m_file.get()) : LineSource(&m_memory);
  while (source.read(m_line, sizeof m_line)) {
    ++m_lineNumber;
    if (m_line[0] != '\0' && m_line[0] != '#')
      return TableLine{m_path, m_lineNumber, m_line};
  }
  return std::nullopt;
}

}  // namespace ml
