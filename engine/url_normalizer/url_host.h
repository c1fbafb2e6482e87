// The host step of the normaliser.
#pragma once

#include "url_syntax.h"

namespace zirk {

inline constexpr size_t kMaxHostLength = 256;

// Writes the canonical form of the host that begins `input` and ends at a character of the classes
// `stops`. `out` has room for kMaxHostLength characters.
StepOutcome normalizeHost(std::string_view input, uint32_t stops, uint32_t flags, char* out);

}  // namespace zirk
