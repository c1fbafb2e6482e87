#pragma once

#include <cstdio>
#include <vector>

#include "mem_file.h"
#include "ml_memory.h"
#include "ml_read_result.h"

namespace ml {
class LineSource;
}

// A growable array of texts, which it copies. Clearing keeps the entries' buffers, so a vector that
// is reused soon stops allocating. Only setByIndex and the getters throw for a bad argument; the
// other calls ignore one.
class VectorStr {
 public:
  static constexpr int kWholeLine = -1;

  explicit VectorStr(int capacity = 0);
  virtual ~VectorStr() = default;

  int length() const { return m_length; }
  void reserve(int capacity);
  void clear();
  void delete_element(int index);

  // Entries that are skipped over are empty.
  void setByIndex(int index, const char* text, int length);
  void set(int index, const char* text);
  void setn(int index, const char* text, int length);
  void AppendElem(const char* text, int length);
  void AppendElem(const char* text);
  void AppendInt(int value);

  // The entry itself, whose bytes may be changed in place. The index length() reads as empty.
  char* getByIndex(int index, int* length) const;
  char* value(int index) const { return getByIndex(index, nullptr); }
  char* valuen(int index, int* length) const { return getByIndex(index, length); }

  // For sorting and searching.
  void setIgnoreCase();

  void sort();
  void sort_numeric();

  // Negative, zero or positive as entry `index` lies below, at or above the text.
  int compareStr(const char* text, int length, int index) const;

  // An index, or -1. Sorts the entries first if need be.
  int find_indexn(const char* text, int length);
  int find_index(const char* text);

  // To standard output for a null stream.
  void print(FILE* out = nullptr) const;

  // These append each line, or its tab-separated `field`, with `prefix` in front of the line. Lines
  // that are empty, or begin or end with `#`, are left out. A line equal to `endMarker` ends the
  // reading, and it is a failure when none comes.
  int readfile(FILE* stream, const char* endMarker, const char* prefix, int field);
  int readmem(MEM_FILE* memory, const char* endMarker, const char* prefix, int field);
  int readfile(const char* path, const char* prefix = nullptr, int field = kWholeLine);
  int readmem(const char* data, unsigned length, const char* prefix = nullptr,
              int field = kWholeLine);

  void readargv(int argc, const char* const* argv);

  // Appends the pieces between separators that have at least `minLength` bytes.
  void readList(const char* text, char separator, int minLength);

 private:
  struct Entry {
    ml::Block<char> data;  // Null until the entry first holds a byte.
    int size = 0;
    int len = 0;

    const char* text() const { return len > 0 ? data.get() : ""; }
  };

  void growTo(size_t capacity);
  int readLines(ml::LineSource source, const char* endMarker, const char* prefix, int field);

  int m_length = 0;
  std::vector<Entry> m_items;  // Those from m_length on are empty.
  bool m_sorted = false;
  bool m_ignoreCase = false;
  mutable char m_empty = '\0';
};
