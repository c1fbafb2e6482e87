#pragma once

#include <string_view>

#include "ml_memory.h"

// A growable text that is always terminated, and keeps its buffer when it is cleared. It may be
// given a piece of itself.
class QuarnString {
 public:
  explicit QuarnString(int size = 0);
  QuarnString(QuarnString&&) = default;
  virtual ~QuarnString() = default;

  // `needed` and the capacity count the terminator.
  void reserve(int needed);
  int capacity() const { return m_capacity; }

  // A null or empty text leaves the old one in place.
  void Set(const char* text, int length);
  void Set(const char* text);

  // The NUL character and a null text add nothing. A text gives the number of bytes added.
  void Append(char c) {
    if (c == '\0')
      return;
    if (m_capacity - m_length < 2)
      reserve(m_length + 2);
    m_data[m_length] = c;
    m_data[++m_length] = '\0';
  }
  int Append(const char* text, int length);
  int Append(const char* text);

  void clear() { m_data[m_length = 0] = '\0'; }

  char* c_str() { return m_data.get(); }
  const char* c_str() const { return m_data.get(); }
  std::string_view view() const { return {c_str(), static_cast<size_t>(m_length)}; }
  int length() const { return m_length; }

  int first_char() const { return byteAt(0); }

  // The last byte; a text of one byte counts as ending in a blank, like the empty one.
  int prev_char() const { return m_length >= 2 ? byteAt(m_length - 1) : ' '; }

 private:
  int byteAt(int index) const { return static_cast<unsigned char>(m_data[index]); }
  ml::Block<char> grow(size_t needed);
  void writeAt(int position, const char* text, int length);

  ml::Block<char> m_data;
  int m_capacity = 0;
  int m_length = 0;
};
