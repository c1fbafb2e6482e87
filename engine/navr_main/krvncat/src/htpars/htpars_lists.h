// What a scan leaves in its state: the body, the META list and the list of links.
#pragma once

#include <string_view>

#include "cs_htpars.h"

namespace htpars {

inline constexpr char kLogModule[] = "htpars";

// Keeps their memory.
void emptyLists(CS_HTPARS& state);

// Writes one record of the links that the scan dropped, at the limit of their texts or after memory
// ran out, if it did, and lets the next scan keep links again after memory ran out in this one.
void reportDroppedLinks(CS_HTPARS& state);

void _addWordToBuf(CS_HTPARS& state, std::string_view word);

// Copies the entry's texts.
void _addMetaToBuf(CS_HTPARS& state, const CS_HTPARS_META& meta);

// Makes the base URL the directory of the page URL.
void deriveBaseUrl(CS_HTPARS& state);

void setBaseUrl(CS_HTPARS& state, std::string_view url);

// Makes a link absolute and lists it, unless it leads nowhere or to something else than a host.
void _processUrl(CS_HTPARS& state, int kind, const char* link);

}  // namespace htpars
