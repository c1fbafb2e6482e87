// The domain categoriser's files, and the URLs that the benchmark gives it. Host names are made up
// of the handbook's European words; the tables are drawn from other hosts than those of the URLs.
#pragma once

#include "Scale.h"
#include "handbook.h"

namespace bench {

void writeDomainCategoriser(const example::fs::path& folder,
                            const std::vector<Translation>& handbook, const Scale& scale);

// One to a line, each with a host of its own.
void writeUrls(const example::fs::path& file, const std::vector<Translation>& handbook,
               const Scale& scale);

}  // namespace bench
