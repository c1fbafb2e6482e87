#pragma once

#include "TokenParserInputOptions.h"
#include "TokenParserOutputs.h"

// Hands each word of a NUL-terminated text to the outputs, behind the prefix and with the two
// flags. A caller that needs no counts can take the words straight from a WordScanner.
void token_parser(char* text, const char* prefix, const TokenParserInputOptions* options,
                  TokenParserOutputs* outputs, bool flag, bool flag2);
