#pragma once

#include <charconv>

namespace ml {

// The text under which a tree keeps an int.
class DecimalKey {
 public:
  explicit DecimalKey(int key) { std::to_chars(m_text, m_text + sizeof m_text - 1, key); }
  const char* text() const { return m_text; }

 private:
  char m_text[sizeof "-2147483648"] = "";
};

}  // namespace ml
