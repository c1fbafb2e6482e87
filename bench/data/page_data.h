// The page classifier's files, and the pages that the benchmark gives it.
#pragma once

#include "Scale.h"
#include "handbook.h"

namespace bench {

void writePageClassifier(const example::fs::path& folder, const std::vector<Translation>& handbook,
                         const Scale& scale);

// Writes LANGUAGE/NAME for each page; every other one is in its language's legacy charset.
void writePages(const example::fs::path& folder, const std::vector<Translation>& handbook);

}  // namespace bench
