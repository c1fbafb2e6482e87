// The texts that MERLIX reads: the page's bytes, and its own data files in UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The length of the byte-order mark that `bytes` begin with, or 0.
int GetEncodingSignature(const char* bytes, int length, int* littleEndian);

// Copies at most `limit` bytes after the byte-order mark, then two NULs. Returns the bytes copied.
int ProcessContent(const char* source, char* destination, int length, int limit);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> GetTextFromFile(const char* path);

int u16_strlen(const char16_t* text);
int u16_atoi(const char16_t* token);
double u16_atof(const char16_t* token);

// As strtok_r, except that a token needs a delimiter after it, and that a delimiter at the very
// start ends an empty token. `*span` is the token's length plus the delimiters after the first.
char16_t* twobyte_strtok_r(char16_t* text, std::string_view delimiters, char16_t** state,
                           int* span);

// The tokens of a UTF-16 data file, in turn. Its first unit stands for the byte-order mark.
class U16Tokens {
 public:
  U16Tokens(std::string_view bytes, std::string_view delimiters);
  U16Tokens(const U16Tokens&) = delete;
  U16Tokens& operator=(const U16Tokens&) = delete;

  // Null at the end.
  const char16_t* next();

  // Passes over a token whose text does not matter, and which may therefore end the file.
  bool skip();

 private:
  std::u16string m_units;
  std::string_view m_delimiters;
  char16_t* m_rest;
};
