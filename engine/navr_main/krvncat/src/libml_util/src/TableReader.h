// The text form of the hash tables and maps: one entry to a line, a key and a value with a tab
// between them or, on a line without one, an equals sign. Nothing is trimmed. Empty lines and lines
// that begin with `#` are skipped.
#pragma once

#include <optional>

#include "LineSource.h"
#include "mem_file.h"
#include "ml_read_result.h"
#include "owners.h"

namespace ml {

// A line and where it came from. Each way of reading it logs why it cannot be read so.
struct TableLine {
  template <class Value>
  struct Entry {
    const char* key;
    Value value;
  };

  const char* path;  // Null for a line from memory.
  int number;
  char* text;

  // These cut the text at its separator.
  std::optional<Entry<const char*>> asText() const;
  std::optional<Entry<int>> asInt() const;
  std::optional<Entry<double>> asDouble(bool keyFirst) const;

  // Whether the key was new to `table`; a duplicate is logged, and the first value stays.
  bool insertNew(auto& table, const auto& entry) const {
    if (table.in_map(entry.key)) {
      warnOfDuplicate(entry.key);
      return false;
    }
    table.insert(entry.key, entry.value);
    return true;
  }

  void warnOfDuplicate(const char* key) const;
};

class TableReader {
 public:
  explicit TableReader(const char* path);
  TableReader(const char* data, unsigned length);

  bool isOpen() const { return m_file || m_memory.data; }

  // The line is valid until the next call.
  std::optional<TableLine> next();

  // Fails only when there is nothing to read from.
  ML_READ_RESULT forEachLine(const auto& visit) {
    while (const std::optional<TableLine> line = next())
      visit(*line);
    return isOpen() ? ML_READ_OK : ML_READ_E_FAILED;
  }

 private:
  const char* m_path = nullptr;
  primitives::FileOwner m_file;
  MEM_FILE m_memory{};
  int m_lineNumber = 0;
  char m_line[2048] = "";
};

}  // namespace ml
