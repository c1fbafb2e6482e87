#pragma once

#include <cstring>
#include <optional>

#include "VectorStr.h"
#include "ikey_Map.h"
#include "skey_ival_Map.h"
#include "treeVectorInts.h"

// The modes that collect more than counts.
enum : int {
  TOKEN_MODE_COUNTS = 0,
  TOKEN_MODE_POSITIONS = 3,
  TOKEN_MODE_FLAGGED = 4,
};

// The length of a token's prefix, such as "WRD_".
inline constexpr size_t kTokenPrefixLength = 4;

// Collects tokens, over any number of parses.
struct TokenParserOutputs {
  TokenParserOutputs(int mode, int wordCapacity);

  void got_a_token(const char* token, int number, int offset, bool flag, bool flag2);

  int tokenCount = 0;  // Of the last parse.
  skey_ival_Map counts{true};

  // With TOKEN_MODE_FLAGGED: the tokens that came with the first flag, and with only the second.
  std::optional<skey_ival_Map> flagged;
  std::optional<skey_ival_Map> flagged2;

  // With TOKEN_MODE_POSITIONS: each token's numbers and offsets, and each number's token.
  std::optional<treeVectorInts> positions;
  std::optional<treeVectorInts> offsets;
  std::optional<ikey_sval_Map> byNumber;

  // With a word capacity: the "WRD" and "SUB" tokens in order, without their prefix.
  std::optional<VectorStr> words;
};

inline const char* withoutPrefix(const char* token) {
  return token + strnlen(token, kTokenPrefixLength);
}
