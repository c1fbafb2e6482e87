#include "QuarnString.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "safe_string.h"

QuarnString::QuarnString(int size) {
  constexpr int kLeastSize = 8;
  const size_t capacity = static_cast<size_t>(std::max(size, kLeastSize)) + 1;
  m_data = ml::allocate<char>(capacity);
  m_capacity = static_cast<int>(capacity);
  clear();
}

void QuarnString::reserve(int needed) {
  if (needed > m_capacity)
    grow(needed);
}

void QuarnString::Set(const char* text, int length) {
  if (text && length > 0)
    writeAt(0, text, length);
}

void QuarnString::Set(const char* text) {
  Set(text, safe_strlen(text));
}

int QuarnString::Append(const char* text, int length) {
  if (!text || length < 1)
    return 0;
  writeAt(m_length, text, length);
  return length;
}

int QuarnString::Append(const char* text) {
  return Append(text, safe_strlen(text));
}

// Gives the old buffer, in which a caller's text may lie.
ml::Block<char> QuarnString::grow(size_t needed) {
  const size_t capacity = std::min<size_t>(needed, INT_MAX) + m_capacity;
  ml::Block<char> larger = ml::allocate<char>(capacity);
  memcpy(larger.get(), m_data.get(), m_length + 1);
  m_capacity = static_cast<int>(capacity);
  return std::exchange(m_data, std::move(larger));
}

void QuarnString::writeAt(int position, const char* text, int length) {
  const size_t needed = static_cast<size_t>(position) + length + 1;
  const ml::Block<char> old = std::cmp_greater(needed, m_capacity) ? grow(needed) : nullptr;
  memmove(&m_data[position], text, length);
  m_length = position + length;
  m_data[m_length] = '\0';
}
