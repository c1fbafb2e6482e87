// What every fuzzer needs. Each one's file opens with the layout of its input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

// Ends the run as a finding unless the condition holds.
#define REQUIRE(...)                                                             \
  do {                                                                           \
    if (!(__VA_ARGS__)) {                                                        \
      std::fprintf(stderr, "%s:%d: not %s\n", __FILE__, __LINE__, #__VA_ARGS__); \
      std::abort();                                                              \
    }                                                                            \
  } while (false)

namespace fuzz {

// Hands out an input from its front.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

  // What the input lacks is zero.
  template <class Number>
  Number take() {
    Number number = 0;
    m_rest.remove_prefix(m_rest.copy(reinterpret_cast<char*>(&number), sizeof number));
    return number;
  }

  // Drops the separator. Without one, takes all.
  std::string_view takeUntil(std::string_view separator) {
    const std::string_view taken = m_rest.substr(0, m_rest.find(separator));
    m_rest.remove_prefix(std::min(taken.size() + separator.size(), m_rest.size()));
    return taken;
  }

  std::string_view rest() const { return m_rest; }

 private:
  std::string_view m_rest;
};

// A copy with nothing before or behind it, so that the sanitizer sees any access outside.
inline std::vector<char> isolated(std::string_view bytes) {
  return {bytes.begin(), bytes.end()};
}

inline bool liesWithin(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace fuzz
