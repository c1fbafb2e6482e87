#pragma once

#include <string_view>

// Writes `source` with its entities decoded to Latin-1 and each of its runs of white space as one
// blank, and returns the end of what it wrote, which is never longer than the source.
//
// Trained data rely on the quirks: an entity that is not known, a hexadecimal one and a '&' that
// begins none all vanish, and a name in capitals gives the small letter.
char* convertHtmlText(std::string_view source, char* output);
