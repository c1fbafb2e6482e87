#pragma once

#include <string_view>

#include "TokenParserInputOptions.h"

// Cuts a NUL-terminated text into words, one at a time and without allocating. It goes by bytes,
// as if the text were Windows-1252, and so splits UTF-8 inside some characters; trained data rely
// on that.
class WordScanner {
 public:
  struct Word {
    std::string_view text;  // Valid until the next step. Empty when the rules reject the word.
    const char* start;      // Where it stands in the text.
    char lastByte;          // As it stood there.
  };

  // A word is rejected when it would not fit into a token behind `prefixLength` other bytes.
  WordScanner(char* text, size_t prefixLength, const TokenParserInputOptions& options);

  // False at the end of the text.
  bool next(Word& word);

 private:
  static constexpr size_t kLongestToken = 98;

  size_t spacedWordLength() const;
  size_t patternedWordLength() const;
  std::string_view strip(std::string_view word) const;
  std::string_view spell(std::string_view word, bool mayHoldCapitals);

  char* m_next;
  const char* m_end;
  size_t m_prefixLength;
  const TokenParserInputOptions& m_options;
  unsigned m_delimiters;
  char m_lowerCase[kLongestToken];
};
