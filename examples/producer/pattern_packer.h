// Makes a pattern file, through the library's own writers.
#pragma once

#include "producer_files.h"

namespace example {

// Packs whichever of `options`, `krvncat/` and `domcat/` the folder `source` holds into a file in
// `outFolder`, and returns its path. The file gets its name only once it is complete and on disk,
// so an import never finds half of one.
fs::path packPattern(const fs::path& source, int version, const fs::path& outFolder);

}  // namespace example
