// Turns the text of a page into words.
#pragma once

#include "CharReader.h"
#include "cs_htpars.h"

namespace htpars {

// Reads a page to its end, with its tags and character references.
void _recursiveScan(CS_HTPARS& state, CharReader reader, Links links);

// Reads the ALT text of a tag, in which "<" and "&" are plain punctuation. A word that the tag
// interrupts runs on into it.
void _doRecursiveScan(CS_HTPARS& state, CharReader reader);

}  // namespace htpars
