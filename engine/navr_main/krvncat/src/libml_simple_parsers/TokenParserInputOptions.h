#pragma once

#include <array>
#include <memory>

#include "UnixRegex.h"
#include "VectorStr.h"

struct TokenParserInputOptions {
  void set_spaced_token_regex(const char* pattern) {
    spacedTokenRegex = std::make_unique<UnixRegex>(pattern, 0, true);
  }

  bool lowercase = true;
  bool bracketAware = false;    // Brackets at a word's edges are not stripped as punctuation.
  bool spacedTokens = false;    // "f r e e" is one word.
  bool digitsToHash = false;    // Digits become '#', in the text itself, and nothing is stripped.
  bool softDelimiters = false;  // Words also end at '/', ':', '=', '?' and '@'.
  bool contextMode = false;     // Hands over each of contextWords with its neighbours, in pairs.
  bool printPhrases = false;
  std::array<bool, 256> phraseEnd{};  // By a word's last byte.
  std::unique_ptr<VectorStr> contextWords;
  std::unique_ptr<UnixRegex> spacedTokenRegex;  // Recognises other spellings, such as "v i ag r".
};
