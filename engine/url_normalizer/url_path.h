// The path step of the normaliser.
#pragma once

#include "url_syntax.h"

namespace zirk {

inline constexpr size_t kMaxPathLength = 2048;

// Writes the canonical form of the path that begins `input` and ends at a query, a fragment or a
// NUL. At most `room` characters are written, and never more than kMaxPathLength.
StepOutcome normalizePath(std::string_view input, uint32_t flags, char* out, size_t room);

}  // namespace zirk
