// "!CRYPT!" values, the form in which passwords stand in configuration files; docs/formats.md has
// the format. It hides a password from a glance, not from an attacker.
//
// The key comes from PLOV_KEY_PHRASE_1 and PLOV_KEY_PHRASE_2 in the environment, or from their
// defaults. Decoding cannot report other phrases or a damaged value: it gives some other text.
#pragma once

#include <string>

// Returns 1; or -1, with `out` empty, when the value would not fit `out` or the format's limit.
int NewEncryptStr(const char* text, char* out, int outSize);

// Empty when the text is too long.
std::string EncryptStr(const std::string& text);

bool IsEcryptedStr(const char* text);

// Decodes in place, without a look at the marker, and cuts the result to `bufSize`. Returns 1, or
// -1 for a null or empty text.
int NewDecryptStr(char* buf, unsigned int bufSize);

// A text without the marker comes back as it is.
std::string DecryptStr(const std::string& text);
