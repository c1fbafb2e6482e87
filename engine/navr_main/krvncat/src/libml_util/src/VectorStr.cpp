#include "VectorStr.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "LineSource.h"
#include "bisect.h"
#include "ml_log.h"
#include "owners.h"
#include "parse_string.h"
#include "safe_string.h"

VectorStr::VectorStr(int capacity) {
  reserve(capacity);
}

void VectorStr::reserve(int capacity) {
  growTo(std::max(capacity, 0));
}

void VectorStr::growTo(size_t capacity) {
  if (capacity > m_items.size())
    m_items.resize(capacity + m_items.size());
}

void VectorStr::clear() {
  while (m_length > 0)
    m_items[--m_length].len = 0;
  m_sorted = false;
}

void VectorStr::delete_element(int index) {
  if (index < 0 || index >= m_length)
    return;
  std::shift_left(m_items.begin() + index, m_items.begin() + m_length, 1);
  m_items[--m_length] = {};
}

void VectorStr::setByIndex(int index, const char* text, int length) {
  if (index < 0)
    throw std::out_of_range("VectorStr::setByIndex(): index out of range.");
  if (!text || length < 0)
    throw std::invalid_argument("VectorStr::setByIndex(): invalid arguments.");

  growTo(static_cast<size_t>(index) + 1);
  Entry& entry = m_items[index];
  if (length > 0) {
    if (length >= entry.size) {
      entry.data = ml::allocate<char>(static_cast<size_t>(length) + 1);
      entry.size = length + 1;
    }
    // The text may be a piece of the entry itself.
    memmove(entry.data.get(), text, length);
    entry.data[length] = '\0';
  }
  entry.len = length;
  m_length = std::max(m_length, index + 1);
  m_sorted = false;
}

void VectorStr::set(int index, const char* text) {
  setn(index, text, safe_strlen(text));
}

void VectorStr::setn(int index, const char* text, int length) {
  if (index >= 0 && text && length >= 0)
    setByIndex(index, text, length);
}

void VectorStr::AppendElem(const char* text, int length) {
  setn(m_length, text, length);
}

void VectorStr::AppendElem(const char* text) {
  set(m_length, text);
}

void VectorStr::AppendInt(int value) {
  AppendElem(std::to_string(value).c_str());
}

char* VectorStr::getByIndex(int index, int* length) const {
  if (index < 0 || index > m_length)
    throw std::out_of_range("VectorStr::getByIndex(): index out of range.");

  const int held = index < m_length ? m_items[index].len : 0;
  if (length)
    *length = held;
  return held > 0 ? m_items[index].data.get() : &m_empty;
}

void VectorStr::setIgnoreCase() {
  m_sorted = m_sorted && m_ignoreCase;
  m_ignoreCase = true;
}

void VectorStr::sort() {
  const auto compare = m_ignoreCase ? safe_strcasecmp : safe_strcmp;
  std::stable_sort(m_items.begin(), m_items.begin() + m_length,
                   [&](const Entry& a, const Entry& b) { return compare(a.text(), b.text()) < 0; });
  m_sorted = true;
}

void VectorStr::sort_numeric() {
  std::stable_sort(m_items.begin(), m_items.begin() + m_length, [](const Entry& a, const Entry& b) {
    return safe_atoi(a.text(), -1) < safe_atoi(b.text(), -1);
  });
  m_sorted = false;
}

int VectorStr::compareStr(const char* text, int length, int index) const {
  const auto compare = m_ignoreCase ? safe_strncasecmp : safe_strncmp;
  int entryLength = 0;
  const int difference = compare(getByIndex(index, &entryLength), text, length);
  return difference != 0 ? difference : entryLength != length;
}

int VectorStr::find_indexn(const char* text, int length) {
  if (!text || length < 0)
    return -1;
  if (!m_sorted)
    sort();
  return ml::bisect(m_length, [&](int index) { return compareStr(text, length, index); });
}

int VectorStr::find_index(const char* text) {
  return find_indexn(text, safe_strlen(text));
}

void VectorStr::print(FILE* out) const {
  for (int i = 0; i < m_length; ++i)
    fprintf(out ? out : stdout, "%s\n", m_items[i].text());
}

int VectorStr::readLines(ml::LineSource source, const char* endMarker, const char* prefix,
                         int field) {
  constexpr int kLineSize = 20480;
  char line[kLineSize];
  // However long the prefix, each read gets room for a byte and the terminator.
  const int prefixLength = short_strlen(prefix, kLineSize - 2);
  std::copy_n(prefix, prefixLength, line);

  parse_string fields;
  while (source.read(line + prefixLength, kLineSize - prefixLength)) {
    if (endMarker && strEqual(line, endMarker))
      return ML_READ_OK;
    if (line[0] == '\0' || line[0] == '#' || strEndsWith(line, "#"))
      continue;
    if (field == kWholeLine) {
      AppendElem(line);
      continue;
    }
    fields.clear();
    fields.parse_line(line, '\t', 1, false);
    if (field >= 0 && field < fields.nvalues())
      AppendElem(fields.value(field));
  }
  return endMarker ? ML_READ_E_FAILED : ML_READ_OK;
}

int VectorStr::readfile(FILE* stream, const char* endMarker, const char* prefix, int field) {
  return readLines(ml::LineSource(stream), endMarker, prefix, field);
}

int VectorStr::readmem(MEM_FILE* memory, const char* endMarker, const char* prefix, int field) {
  return readLines(ml::LineSource(memory), endMarker, prefix, field);
}

int VectorStr::readfile(const char* path, const char* prefix, int field) {
  const primitives::FileOwner file(path ? fopen(path, "re") : nullptr);
  if (!file) {
    ML_LOG("VectorStr::readfile: cannot open %s\n", path ? path : "");
    return ML_READ_E_FAILED;
  }
  return readfile(file.get(), nullptr, prefix, field);
}

int VectorStr::readmem(const char* data, unsigned length, const char* prefix, int field) {
  if (!data) {
    ML_LOG("VectorStr::readmem: mfopen() failed\n");
    return ML_READ_E_FAILED;
  }
  MEM_FILE memory{data, length, 0};
  return readmem(&memory, nullptr, prefix, field);
}

void VectorStr::readargv(int argc, const char* const* argv) {
  for (int i = 0; argv && i < argc; ++i)
    AppendElem(argv[i]);
}

void VectorStr::readList(const char* text, char separator, int minLength) {
  if (!text || !*text)
    return;
  parse_string pieces;
  pieces.parse_line(text, separator, std::max(minLength, 0), false);
  for (int i = 0; i < pieces.nvalues(); ++i)
    AppendElem(pieces.value(i));
}
