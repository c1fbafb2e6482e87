// Derives the domain categoriser's tables by counting.
#pragma once

#include "corpus.h"
#include "producer_files.h"

namespace example {

// Writes each category's probability table, prefix list and suffix list. The corpus's texts are
// host names, separated by white space.
void trainDomainTables(const fs::path& folder, const Corpus& hosts, size_t nGramWidth);

}  // namespace example
