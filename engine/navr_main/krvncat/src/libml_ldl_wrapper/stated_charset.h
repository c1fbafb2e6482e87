#pragma once

// Whether a lower-case charset name tells the language well enough for MERLIX to be left out.
// `*language` is written only then.
bool supportedCharset(const char* charset, const char** language);
