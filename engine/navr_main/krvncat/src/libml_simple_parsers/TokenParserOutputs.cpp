/*
 * Collects the tokens of a scan in several tables. The mode and word capacity given at
 * construction decide which optional tables exist, and got_a_token fills those that do.
 */
#include "TokenParserOutputs.h"

#include "safe_string.h"

TokenParserOutputs::TokenParserOutputs(int mode, int wordCapacity) {
  if (mode == TOKEN_MODE_FLAGGED) {
    flagged.emplace(true);
    flagged2.emplace(true);
  }
  if (mode == TOKEN_MODE_POSITIONS) {
    positions.emplace();
    offsets.emplace();
    byNumber.emplace();
  }
  if (wordCapacity > 0)
    words.emplace(wordCapacity);
}

void TokenParserOutputs::got_a_token(const char* token, int number, int offset, bool flag,
                                     bool flag2) {
  counts.addto(token, 1, 1);
  // A token with both flags goes into the first table alone.
  if (flag && flagged)
    flagged->addto(token, 1, 1);
  else if (flag2 && flagged2)
    flagged2->addto(token, 1, 1);

  if (positions) {
    positions->insert(token, number);
    offsets->insert(token, offset);
    byNumber->insert(number, token);
  }
  // Other kinds of token are counted above but not listed here.
  if (words && (strStartsWith(token, "WRD") || strStartsWith(token, "SUB")))
    words->AppendElem(withoutPrefix(token));
}
